// Start-up from exec to the first painted frame: the built program, copied as a portable copy into a
// folder of its own with an options file, is started as a learner starts it, and so is the floor
// (StartupFloor.cpp), a program of Qt's own widgets of the same kinds and number as the main
// window's 27 controls. Both are started with the same probe (FirstFrameProbe.cpp), which reports
// the moment each has painted its window's first frame and its CPU time so far, and ends it. They
// start in pairs, one of each in a random order, so that a machine whose speed comes and goes slows
// both of a pair alike; each pair gives a ratio, and the median counts. Pairs run on all the cores
// given and on one of them alone, in turns. On Qt's offscreen platform unless told otherwise.

#include "Cores.h"
#include "Spread.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int WarmUpPairs = 10;
constexpr int Pairs = 80;
constexpr int CoreSets = 2;
// Longer than any start takes, however busy the machine.
constexpr int PatienceMs = 30'000;

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Reads size bytes, waiting no longer than the patience allows in all.
bool ReadAll(int from, void* into, std::size_t size, std::int64_t deadline) {
  auto* bytes = static_cast<char*>(into);
  std::size_t got = 0;
  while (got < size) {
    pollfd wait{from, POLLIN, 0};
    const auto left = static_cast<int>((deadline - MonotonicNs()) / 1'000'000);
    if (left <= 0 || ::poll(&wait, 1, left) <= 0) {
      return false;
    }
    const ssize_t count = ::read(from, bytes + got, size - got);
    if (count <= 0) {
      return false;
    }
    got += static_cast<std::size_t>(count);
  }
  return true;
}

struct TStart {
  double WallMs;
  double CpuMs;
};

// Starts program in folder on cores with the probe, and times it from its exec to its first frame.
TStart Start(const std::string& program, const std::string& folder, const std::vector<int>& cores) {
  int report[2];
  if (::pipe(report) != 0) {
    throw std::runtime_error("no pipe");
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    bench::KeepTo(cores);
    const std::string descriptor = std::to_string(report[1]);
    ::setenv("FIRST_FRAME_FD", descriptor.c_str(), 1);
    ::setenv("LD_PRELOAD", ET_PROBE, 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // What Qt says on its way (no runtime folder, no size hints offscreen) says nothing here.
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (::chdir(folder.c_str()) != 0 || quiet < 0 || ::dup2(quiet, STDOUT_FILENO) < 0 ||
        ::dup2(quiet, STDERR_FILENO) < 0) {
      ::_exit(126);
    }
    // The moment of the exec, the last step before it.
    const std::int64_t start = MonotonicNs();
    if (::write(report[1], &start, sizeof start) != static_cast<ssize_t>(sizeof start)) {
      ::_exit(126);
    }
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(report[1]);
  const std::int64_t deadline = MonotonicNs() + std::int64_t{PatienceMs} * 1'000'000;
  std::int64_t start = 0;
  std::int64_t frame[2] = {};
  const bool reported =
      ReadAll(report[0], &start, sizeof start, deadline) && ReadAll(report[0], frame, sizeof frame, deadline);
  ::close(report[0]);
  if (!reported) {
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(program + " reported no first frame");
  }
  return {static_cast<double>(frame[0] - start) / 1e6, static_cast<double>(frame[1]) / 1e3};
}

} // namespace

int main() {
  // A portable copy of the program in a folder of its own, with options a learner has saved: the
  // Symbols test with drop-down questions, as the floor shows it.
  std::string name = "element-tarvin-startup-";
  name += std::to_string(::getpid());
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(folder);
  const std::string program = (folder / "element-tarvin").string();
  const std::string floor = (folder / "startup-floor").string();
  std::filesystem::copy_file(ET_PROGRAM, program, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(ET_FLOOR, floor, std::filesystem::copy_options::overwrite_existing);
  std::ofstream(folder / "tarvin.ini") << "[Options]\nTest Type=1\nQn Type=1\nTarvin=1\nFlash=1\nFlash Interval=300\n";

  const std::vector<std::vector<int>> coreSets = bench::CoreSets();
  std::mt19937 random(7);
  std::vector<double> floors[CoreSets];
  std::vector<double> starts[CoreSets];
  std::vector<double> wallRatios[CoreSets];
  std::vector<double> cpuRatios[CoreSets];
  try {
    for (int pair = 0; pair < WarmUpPairs + Pairs; ++pair) {
      for (int turn = 0; turn < CoreSets; ++turn) {
        const int set = (turn + pair) % CoreSets;
        const std::vector<int>& cores = coreSets[static_cast<std::size_t>(set)];
        TStart floorStart{};
        TStart programStart{};
        if (random() % 2 == 0) {
          floorStart = Start(floor, folder.string(), cores);
          programStart = Start(program, folder.string(), cores);
        } else {
          programStart = Start(program, folder.string(), cores);
          floorStart = Start(floor, folder.string(), cores);
        }
        if (pair >= WarmUpPairs) {
          floors[set].push_back(floorStart.WallMs);
          starts[set].push_back(programStart.WallMs);
          wallRatios[set].push_back(programStart.WallMs / floorStart.WallMs);
          cpuRatios[set].push_back(programStart.CpuMs / floorStart.CpuMs);
        }
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup-bench: %s\n", error.what());
    std::filesystem::remove_all(folder);
    return 1;
  }
  std::filesystem::remove_all(folder);

  std::printf("exec to the first painted frame, %d pairs on each set of cores, medians; each pair's ratio, its median\n"
              "and the middle half of the pairs in brackets\n",
              Pairs);
  std::printf("%-16s %10s %12s  %-34s %s\n", "cores", "floor ms", "program ms", "x floor", "x floor in CPU time");
  bool met = true;
  for (int set = 0; set < CoreSets; ++set) {
    const bench::TSpread wall = bench::SpreadOf(wallRatios[set]);
    const bench::TSpread cpu = bench::SpreadOf(cpuRatios[set]);
    std::printf("%-16s %10.1f %12.1f  %.2fx (%.2fx to %.2fx)            %.2fx (%.2fx to %.2fx)\n",
                bench::CoresNote(coreSets[static_cast<std::size_t>(set)]).c_str(), bench::Quantile(floors[set], 0.5),
                bench::Quantile(starts[set], 0.5), wall.Median, wall.Low, wall.High, cpu.Median, cpu.Low, cpu.High);
    met = met && wall.Median <= 1.25;
  }
  std::printf("\ngoal: the start-up within 1.25x the floor on each set of cores: %s\n", met ? "met" : "NOT met");
  return 0;
}
