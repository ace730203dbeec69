# shellcheck shell=bash
# What a test run as root hands to another account (nobody, a learner, the screen reader's own
# account): a program, a script, a data file, the leak suppressions the sanitizers read. The checkout
# and its build trees may lie under a folder that only their owner may enter (a clone in root's home
# folder, or in a folder made by mktemp -d), so the other account reads copies, in a folder under
# /tmp that every account may enter. Source it.

# Prints the path of a new folder under /tmp, named after $1, that every account may enter.
HandOverFolder() {
  local folder
  folder=$(mktemp -d "/tmp/element-tarvin-$1.XXXXXX")
  chmod 755 "$folder"
  echo "$folder"
}

# HandOver FOLDER FILE...: copies each file into FOLDER, readable by every account (and runnable,
# where it was); FOLDER must be one that every account may enter.
HandOver() {
  local folder=$1
  shift
  cp "$@" "$folder/"
  local file
  for file in "$@"; do
    chmod a+rX "$folder/$(basename "$file")"
  done
}

# HandOverSuppressions FOLDER: when LSAN_OPTIONS names a suppressions file, hands it over into FOLDER
# and points LSAN_OPTIONS at the copy. A sanitizer's run stops at once when it cannot read the file.
HandOverSuppressions() {
  [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]] || return 0
  local named=${BASH_REMATCH[1]}
  [ "$named" != "$1/lsan.supp" ] || return 0
  cp "$named" "$1/lsan.supp"
  chmod 644 "$1/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/"$named"/"$1/lsan.supp"}
}
