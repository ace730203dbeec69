#pragma once
// Ends the test program with SIGALRM when a step hangs, so that a wait that never ends fails the test
// rather than holding it up until the test runner's time-out.

#include <unistd.h>

class HangGuard {
public:
  HangGuard() { ::alarm(60); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};
