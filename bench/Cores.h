#pragma once
// The cores a benchmark runs on. It is given some (taskset, a container) and measures on all of them
// and on one alone, in turns within the same rounds, so that the figures for one core and for
// several come from one run and a machine whose speed comes and goes moves both alike. Each measure
// runs in a process of its own, so that its peak memory is its own.

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// The cores this process may run on.
inline std::vector<int> AllowedCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  std::vector<int> cores;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    for (int core = 0; core < CPU_SETSIZE; ++core) {
      if (CPU_ISSET(core, &allowed)) {
        cores.push_back(core);
      }
    }
  }
  return cores;
}

// "11-14", "14", "0,2,5". Each piece is appended, which GCC 12 at -O3 does not take for an
// overlapping copy as it takes a literal added to a string (-Wrestrict).
inline std::string CoresText(const std::vector<int>& cores) {
  std::string text;
  for (std::size_t i = 0; i < cores.size();) {
    std::size_t j = i;
    while (j + 1 < cores.size() && cores[j + 1] == cores[j] + 1) {
      ++j;
    }
    if (!text.empty()) {
      text += ',';
    }
    text += std::to_string(cores[i]);
    if (j > i) {
      text += '-';
      text += std::to_string(cores[j]);
    }
    i = j + 1;
  }
  return text;
}

// "11-14 (4 cores)", "14 (1 core)".
inline std::string CoresNote(const std::vector<int>& cores) {
  std::string note = CoresText(cores);
  note += " (";
  note += std::to_string(cores.size());
  note += cores.size() == 1 ? " core)" : " cores)";
  return note;
}

// The two sets of cores to measure on: all those given, and the last of them alone; with one core
// given, both are that core.
inline std::vector<std::vector<int>> CoreSets() {
  const std::vector<int> all = AllowedCores();
  return {all, all.empty() ? all : std::vector<int>{all.back()}};
}

// Keeps the calling thread, and the threads it makes from now on, to cores.
inline bool KeepTo(const std::vector<int>& cores) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (const int core : cores) {
    CPU_SET(core, &set);
  }
  return sched_setaffinity(0, sizeof set, &set) == 0;
}

// Calls measure(set) for each set of cores in turn within a round, kept to those cores, in an order
// that changes from round to round.
template <class Measure>
void OnEachSet(int round, const std::vector<std::vector<int>>& coreSets, const Measure& measure) {
  const auto sets = static_cast<int>(coreSets.size());
  for (int turn = 0; turn < sets; ++turn) {
    const int set = (turn + round) % sets;
    KeepTo(coreSets[static_cast<std::size_t>(set)]);
    measure(set);
  }
}

// Runs measure() in a child process and hands back what it returned, a plain struct; false when the
// child failed.
template <class TFigures, class Measure> bool InChild(TFigures& figures, Measure&& measure) {
  static_assert(std::is_trivially_copyable_v<TFigures>, "figures cross a pipe as bytes");
  int pipe[2];
  if (::pipe(pipe) != 0) {
    return false;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const TFigures measured = measure();
    const auto* bytes = reinterpret_cast<const char*>(&measured);
    std::size_t written = 0;
    while (written < sizeof measured) {
      const ssize_t count = ::write(pipe[1], bytes + written, sizeof measured - written);
      if (count <= 0) {
        ::_exit(1);
      }
      written += static_cast<std::size_t>(count);
    }
    ::_exit(0);
  }
  ::close(pipe[1]);
  auto* bytes = reinterpret_cast<char*>(&figures);
  std::size_t got = 0;
  while (got < sizeof figures) {
    const ssize_t count = ::read(pipe[0], bytes + got, sizeof figures - got);
    if (count <= 0) {
      break;
    }
    got += static_cast<std::size_t>(count);
  }
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return got == sizeof figures && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace bench
