# shellcheck shell=bash
# The accessibility bus of a private session, as a desktop starts it for a screen reader. Source it
# after desktop.sh, on a session bus of the test's own (dbus-run-session), then call
# StartAccessibilityBus before the program starts.

StartAccessibilityBus() {
  # The accessibility bus keeps its socket in the runtime folder: one of its own, so that runs side
  # by side never share a bus.
  export XDG_RUNTIME_DIR=$WORK/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/at-spi.log" 2>&1 &
  PIDS+=($!)
  # Ready when the launcher holds its name (asking for the address before would have the session bus
  # start a second launcher, outside this runtime folder), and the registry on the bus answers, which
  # starts it.
  WaitFor 120 LauncherRunning || Fail "the accessibility bus did not start"
  WaitFor 120 RegistryAnswers || Fail "the accessibility registry did not answer"
}

LauncherRunning() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}

RegistryAnswers() {
  local address
  address=$(dbus-send --session --print-reply=literal --reply-timeout=60000 --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress) || return 1
  dbus-send --bus="${address// /}" --print-reply --reply-timeout=60000 --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/registry org.freedesktop.DBus.Peer.Ping
}
