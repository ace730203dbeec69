#pragma once
// Ends the test program when a step hangs, so that a wait that never ends fails the test rather than
// holding it up until the test runner's time-out: with SIGALRM, or on Windows, which has none, from
// a thread that watches the clock.

#ifdef _WIN32
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class HangGuard {
public:
  HangGuard()
      : Watch([this] {
          std::unique_lock<std::mutex> lock(Mutex);
          if (!Done.wait_for(lock, std::chrono::seconds(60), [this] { return Ended; })) {
            std::fputs("a step of the test hung for a minute\n", stderr);
            std::_Exit(142);
          }
        }) {}
  ~HangGuard() {
    {
      const std::lock_guard<std::mutex> lock(Mutex);
      Ended = true;
    }
    Done.notify_one();
    Watch.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

private:
  std::mutex Mutex;
  std::condition_variable Done;
  bool Ended = false;
  std::thread Watch;
};
#else
#include <unistd.h>

class HangGuard {
public:
  HangGuard() { ::alarm(60); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};
#endif
