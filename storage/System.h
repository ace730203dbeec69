#pragma once
// The few names of the system's file interface that the file layer's own interface is written in
// (users and groups, modes, open flags, locks), on every system it is built for. POSIX systems have
// them all; on Windows, whose C library has only some, the rest are given here with the meaning the
// file layer's Windows side gives them: there are no owners, links are never followed, and a lock
// is a lock of the whole file.

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
using uid_t = unsigned int;
using gid_t = unsigned int;
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8
// Windows reports no quota of its own: a number no error of its has.
#ifndef EDQUOT
#define EDQUOT 122
#endif
#ifndef S_IFLNK
#define S_IFLNK 0120000
#endif
#ifndef S_ISLNK
#define S_ISLNK(mode) (((mode)&S_IFMT) == S_IFLNK)
#endif
#ifndef S_ISVTX
#define S_ISVTX 01000
#endif
// Everyone is the same user to the file layer on Windows, which keeps no owners.
inline uid_t geteuid() { return 0; }
#else
#include <sys/file.h>
#include <unistd.h>
#endif
