#pragma once
// Runs part of a test in a process of its own: for limits, signals, user ids and umasks that must
// not touch the test program, and for programs that run side by side or are killed midway.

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
