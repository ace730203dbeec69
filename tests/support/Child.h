#pragma once
// Runs part of a test in a process of its own: for limits, signals, user ids and umasks that must
// not touch the test program, and for programs that run side by side or are killed midway. Windows
// has no fork: there the parts that run side by side do so on threads of their own, which the file
// layer holds apart as it holds programs apart, since a lock there is an open file's, not a process's.

#include <string>
#include <vector>

#ifdef _WIN32
#include <atomic>
#include <thread>

#include <windows.h>

#include <process.h>

// Another program started with its arguments, the program first, each passed whole; its exit status
// once it has ended, 128 when it could not be started.
inline intptr_t StartProgram(const std::vector<std::string>& argv) {
  // The arguments are joined into one command line, where quotes keep each whole.
  std::vector<std::wstring> quoted;
  for (const std::string& argument : argv) {
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, argument.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, argument.c_str(), -1, wide.data(), size);
    wide.pop_back();
    quoted.push_back(L"\"" + wide + L"\"");
  }
  std::vector<const wchar_t*> pointers;
  for (const std::wstring& argument : quoted) {
    pointers.push_back(argument.c_str());
  }
  pointers.push_back(nullptr);
  const std::wstring program = quoted.front().substr(1, quoted.front().size() - 2);
  return ::_wspawnv(_P_NOWAIT, program.c_str(), pointers.data());
}

inline int WaitForProgram(intptr_t started) {
  int status = 128;
  if (started == -1 || ::_cwait(&status, started, 0) == -1) {
    return 128;
  }
  return status;
}

template <class F> bool AllSucceedSideBySide(const std::vector<std::string>& names, F&& body) {
  std::atomic<bool> succeeded = true;
  std::vector<std::thread> threads;
  for (const std::string& name : names) {
    threads.emplace_back([&body, &succeeded, name] {
      try {
        body(name);
      } catch (...) {
        succeeded = false;
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  return succeeded;
}
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Another program started with its arguments, the program first; its exit status once it has ended,
// 128 when it did not end by itself or could not be started.
inline pid_t StartProgram(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  for (const std::string& argument : argv) {
    pointers.push_back(const_cast<char*>(argument.c_str()));
  }
  pointers.push_back(nullptr);
  pid_t child = -1;
  return ::posix_spawn(&child, pointers.front(), nullptr, nullptr, pointers.data(), environ) == 0 ? child : -1;
}

inline int WaitForProgram(pid_t started) {
  int status = 0;
  if (started == -1 || ::waitpid(started, &status, 0) != started) {
    return 128;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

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
#endif
