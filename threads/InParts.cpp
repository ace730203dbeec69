#include "InParts.h"

#include <algorithm>
#include <bit>
#include <thread>

#ifdef __linux__
#include <sched.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace parts {

unsigned SpareThreads() {
  unsigned cores = std::thread::hardware_concurrency();
#ifdef __linux__
  // A process kept to some cores (taskset, a container) is told of all the machine's above.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    cores = static_cast<unsigned>(CPU_COUNT(&allowed));
  }
#elif defined(_WIN32)
  // As on Linux: a process started with its cores named (start /affinity) is told of all of them.
  DWORD_PTR allowed = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system) && allowed != 0) {
    cores = static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(allowed)));
  }
#endif
  return std::clamp(cores, 1U, 8U) - 1;
}

} // namespace parts
