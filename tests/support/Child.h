#pragma once
// Runs part of a test in a process of its own: for limits, signals, user ids and umasks that must
// not touch the test program, and for programs that run side by side or are killed midway.

#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process and returns its exit status, 128 when it did not exit by itself.
template <class F> int InChild(F&& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// Runs body(name) for each name in a child process of its own, all at once, and returns whether
// every one exited with 0. An exception in a child counts as its failure.
template <class F> bool AllSucceedSideBySide(const std::vector<std::string>& names, F&& body) {
  std::vector<pid_t> children;
  for (const std::string& name : names) {
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        body(name);
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  bool succeeded = true;
  for (const pid_t child : children) {
    int status = 0;
    succeeded = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && succeeded;
  }
  return succeeded;
}
