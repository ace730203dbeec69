#include "FolderLocks.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>
#endif

namespace storage {

#ifdef _WIN32

std::string FileSystemOfUnsharedLocks(const std::string&) { return {}; }

#else

namespace {

// The file systems whose files live on another computer, or behind a FUSE process (statfs's f_type).
bool LocksMayStayOnThisComputer(__fsword_t type) {
  switch (static_cast<unsigned long>(type)) {
  case 0x65735546UL: // FUSE, fuseblk too
  case 0x6969UL:     // NFS
  case 0x517BUL:     // SMB
  case 0xFE534D42UL: // SMB2
  case 0xFF534D42UL: // CIFS
  case 0x01021997UL: // 9P
  case 0x00C36400UL: // Ceph
  case 0x5346414FUL: // AFS
  case 0x73757245UL: // Coda
    return true;
  default:
    return false;
  }
}

// The file system's type in the mount table of the mount of device, e.g. "fuse.sshfs".
std::string MountedType(dev_t device) {
  std::ifstream mounts("/proc/self/mountinfo");
  const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
  std::string line;
  while (std::getline(mounts, line)) {
    // ID, parent ID, major:minor, root, mount point, options, optional fields up to "-", then the type.
    std::istringstream fields(line);
    std::string id, parent, numbers, field;
    fields >> id >> parent >> numbers;
    if (numbers != wanted) {
      continue;
    }
    while (fields >> field && field != "-") {
    }
    std::string type;
    if (fields >> type) {
      return type;
    }
  }
  return {};
}

} // namespace

std::string FileSystemOfUnsharedLocks(const std::string& folder) {
  struct statfs system {};
  struct stat status {};
  if (::statfs(folder.c_str(), &system) != 0 || !LocksMayStayOnThisComputer(system.f_type) ||
      ::stat(folder.c_str(), &status) != 0) {
    return {};
  }
  const std::string type = MountedType(status.st_dev);
  return type.empty() ? std::string("network") : type;
}

#endif

} // namespace storage
