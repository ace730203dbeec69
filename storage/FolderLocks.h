#pragma once
// Whether the locks that the program takes on its files in a folder reach the programs of other
// computers. A local disk's do. A network file system's or a FUSE mount's may not: locks taken
// through one mount of a shared folder (sshfs, smbnetfs, bindfs) are that mount's alone, so two
// computers may write the same file at once, and a network file system's are only as good as its
// server. Windows' own file sharing locks at the server, for every computer.

#include <string>

namespace storage {

// The name of the folder's file system as the mount table gives it ("fuse.sshfs", "nfs4", "cifs")
// where its locks may not reach other computers; empty for a local disk, on Windows, and where the
// folder cannot be looked at.
std::string FileSystemOfUnsharedLocks(const std::string& folder);

} // namespace storage
