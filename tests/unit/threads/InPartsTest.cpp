// The thread team: a loop in parts, the sort, a team that goes through steps together, and blocks
// made at once and handed over in turn. Each test checks what InParts.h promises its callers, on the
// machine's cores as they are, on one core, and where the system gives no thread at all: every index
// of a loop once, std::sort's order, the blocks handed over in their order, a failure back at the
// caller only once nothing of the work runs any more, and a small count on the calling thread alone.

#include "support/HangGuard.h"

#include "threads/InParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <sched.h>
#endif

namespace {

using parts::PartSize;

// Keeps the calling thread, and every thread it starts, to the first of its cores while it lives, as
// taskset keeps a whole process: the team then has no core to spare.
class TOneCore final {
public:
#ifdef _WIN32
  TOneCore() {
    DWORD_PTR system = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &Saved, &system) || Saved == 0) {
      throw std::runtime_error("the cores of the test could not be read");
    }
    if (!::SetProcessAffinityMask(::GetCurrentProcess(), Saved & (~Saved + 1))) {
      throw std::runtime_error("the test could not be kept to one core");
    }
  }
  ~TOneCore() { ::SetProcessAffinityMask(::GetCurrentProcess(), Saved); }
#else
  TOneCore() {
    if (::sched_getaffinity(0, sizeof Saved, &Saved) != 0) {
      throw std::system_error(errno, std::generic_category(), "the cores of the test could not be read");
    }
    int first = 0;
    while (!CPU_ISSET(first, &Saved)) {
      ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (::sched_setaffinity(0, sizeof one, &one) != 0) {
      throw std::system_error(errno, std::generic_category(), "the test could not be kept to one core");
    }
  }
  ~TOneCore() { ::sched_setaffinity(0, sizeof Saved, &Saved); }
#endif
  TOneCore(const TOneCore&) = delete;
  TOneCore& operator=(const TOneCore&) = delete;

private:
#ifdef _WIN32
  DWORD_PTR Saved = 0;
#else
  cpu_set_t Saved{};
#endif
};

#ifndef _WIN32
// Makes every thread started while it lives fail to start, as when the system has none to give: each
// asks for a stack larger than the address space, which the C library refuses with EAGAIN, as it does
// when the memory or the processes for new threads have run out.
class TNoThreads final {
public:
  TNoThreads() {
    if (::pthread_getattr_default_np(&Saved) != 0) {
      throw std::runtime_error("the threads' default attributes could not be read");
    }
    pthread_attr_t huge;
    ::pthread_attr_init(&huge);
    ::pthread_attr_setstacksize(&huge, std::size_t{1} << 62);
    const int set = ::pthread_setattr_default_np(&huge);
    ::pthread_attr_destroy(&huge);
    if (set != 0) {
      ::pthread_attr_destroy(&Saved);
      throw std::runtime_error("the threads' default stack could not be set");
    }
  }
  ~TNoThreads() {
    ::pthread_setattr_default_np(&Saved);
    ::pthread_attr_destroy(&Saved);
  }
  TNoThreads(const TNoThreads&) = delete;
  TNoThreads& operator=(const TNoThreads&) = delete;

private:
  pthread_attr_t Saved;
};
#endif

bool AThreadStarts() {
  try {
    std::thread thread([] {});
    thread.join();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// Counts a call as running for as long as it runs, however it ends.
class TRunning final {
public:
  explicit TRunning(std::atomic<int>& running) : Running(running) { ++Running; }
  ~TRunning() { --Running; }
  TRunning(const TRunning&) = delete;
  TRunning& operator=(const TRunning&) = delete;

private:
  std::atomic<int>& Running;
};

// Work that takes a while, the same for the same number, so that parts finish at different times.
std::uint64_t Busy(std::uint64_t seed, std::uint64_t rounds) {
  std::uint64_t value = seed;
  for (std::uint64_t round = 0; round < rounds; ++round) {
    value = value * 6364136223846793005U + 1442695040888963407U;
  }
  return value;
}

// What a loop handed over: its ranges by their first index, and whether any ran on a thread other
// than the caller's.
struct TLoop {
  std::vector<std::pair<std::size_t, std::size_t>> Ranges;
  bool OnOtherThreads = false;
};

TLoop Loop(std::size_t count, std::size_t partSize) {
  std::mutex mutex;
  TLoop loop;
  const std::thread::id caller = std::this_thread::get_id();
  parts::For(
      count,
      [&](std::size_t first, std::size_t last) {
        const std::lock_guard lock(mutex);
        loop.Ranges.emplace_back(first, last);
        loop.OnOtherThreads = loop.OnOtherThreads || std::this_thread::get_id() != caller;
      },
      partSize);
  std::sort(loop.Ranges.begin(), loop.Ranges.end());
  return loop;
}

// Whether the ranges cover the indexes 0 to count - 1 each once, one after the other, none of fewer
// than partSize indexes unless it is the only one.
testing::AssertionResult CoverEachIndexOnce(const TLoop& loop, std::size_t count, std::size_t partSize) {
  std::size_t next = 0;
  for (const auto& [first, last] : loop.Ranges) {
    if (first != next) {
      return testing::AssertionFailure() << "a range starts at " << first << " where " << next << " was due";
    }
    if (loop.Ranges.size() > 1 && last < first + partSize) {
      return testing::AssertionFailure() << "the range from " << first << " to " << last << " is one of "
                                         << loop.Ranges.size() << " and smaller than a part";
    }
    next = last;
  }
  if (next != count) {
    return testing::AssertionFailure() << "the ranges end at " << next << " of " << count;
  }
  return testing::AssertionSuccess();
}

// Sorts items with parts::Sort by less; whether any comparison was made on a thread other than the
// caller's.
template <class T, class Less> bool SortOnOtherThreads(std::vector<T>& items, const Less& less) {
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> elsewhere = false;
  parts::Sort(items.data(), items.data() + items.size(), [&](const T& a, const T& b) {
    if (std::this_thread::get_id() != caller) {
      elsewhere.store(true, std::memory_order_relaxed);
    }
    return less(a, b);
  });
  return elsewhere;
}

std::vector<int> Shuffled(std::size_t count, std::uint32_t seed) {
  std::vector<int> values(count);
  std::iota(values.begin(), values.end(), 0);
  std::shuffle(values.begin(), values.end(), std::mt19937(seed));
  return values;
}

// What blocks made and handed over in turn did: the blocks in the order handed over, how many states
// were made, and whether any call ran on a thread other than the caller's.
struct TTurns {
  std::vector<std::uint64_t> HandedOver;
  int States = 0;
  bool OnOtherThreads = false;
};

TTurns Turns(std::uint64_t blocks) {
  std::mutex mutex;
  TTurns turns;
  const std::thread::id caller = std::this_thread::get_id();
  const auto note = [&] {
    const std::lock_guard lock(mutex);
    turns.OnOtherThreads = turns.OnOtherThreads || std::this_thread::get_id() != caller;
  };
  parts::InTurns(
      blocks,
      [&] {
        note();
        const std::lock_guard lock(mutex);
        return ++turns.States;
      },
      [&](int&, std::uint64_t) { note(); },
      [&](int&, std::uint64_t block) {
        note();
        const std::lock_guard lock(mutex);
        turns.HandedOver.push_back(block);
      });
  return turns;
}

std::vector<std::uint64_t> FirstBlocks(std::uint64_t count) {
  std::vector<std::uint64_t> blocks(static_cast<std::size_t>(count));
  std::iota(blocks.begin(), blocks.end(), std::uint64_t{0});
  return blocks;
}

TEST(InParts, ALoopHandsOverEveryIndexOnceInConsecutiveRangesOfAtLeastAPart) {
  const struct {
    std::size_t Count;
    std::size_t PartSize;
  } cases[] = {
      {1, PartSize},
      {2 * PartSize - 1, PartSize},
      {2 * PartSize, PartSize},
      {8 * PartSize + 5, PartSize},
      {21 * PartSize + 3, PartSize},
      // Parts' worth of indexes by the hundred, more than there are threads to take them.
      {1000, 1},
      {7, 1},
      {1001, 10},
      {1000, 999},
  };
  bool shared = false;
  for (const auto& c : cases) {
    const TLoop loop = Loop(c.Count, c.PartSize);
    EXPECT_TRUE(CoverEachIndexOnce(loop, c.Count, c.PartSize)) << c.Count << " in parts of " << c.PartSize;
    shared = shared || loop.OnOtherThreads;
  }
  // With cores to spare, the larger loops run on more threads than the caller's, or the ranges above
  // were all handed over on one thread.
  if (parts::SpareThreads() > 0) {
    EXPECT_TRUE(shared);
  }
  // A loop over no index hands none over.
  for (const auto& [first, last] : Loop(0, PartSize).Ranges) {
    EXPECT_EQ(first, last);
  }
}

TEST(InParts, BelowTwoPartsALoopAndASortRunWholeOnTheCallersThread) {
  const struct {
    std::size_t Count;
    std::size_t PartSize;
  } loops[] = {{1, PartSize}, {PartSize, PartSize}, {2 * PartSize - 1, PartSize}, {1, 1}, {19, 10}};
  for (const auto& c : loops) {
    const TLoop loop = Loop(c.Count, c.PartSize);
    const std::vector<std::pair<std::size_t, std::size_t>> whole = {{0, c.Count}};
    EXPECT_EQ(loop.Ranges, whole) << c.Count << " in parts of " << c.PartSize;
    EXPECT_FALSE(loop.OnOtherThreads) << c.Count << " in parts of " << c.PartSize;
  }
  std::vector<int> values = Shuffled(2 * PartSize - 1, 1);
  std::vector<int> expected = values;
  std::sort(expected.begin(), expected.end());
  EXPECT_FALSE(SortOnOtherThreads(values, std::less<>()));
  EXPECT_EQ(values, expected);
}

TEST(InParts, OnOneCoreEverythingRunsOnTheCallersThread) {
  const HangGuard guard;
  const TOneCore oneCore;
  ASSERT_EQ(parts::SpareThreads(), 0U);

  const std::size_t count = 8 * PartSize + 5;
  const TLoop loop = Loop(count, PartSize);
  const std::vector<std::pair<std::size_t, std::size_t>> whole = {{0, count}};
  EXPECT_EQ(loop.Ranges, whole);
  EXPECT_FALSE(loop.OnOtherThreads);

  std::vector<int> values = Shuffled(9 * PartSize, 2);
  std::vector<int> expected = values;
  std::sort(expected.begin(), expected.end());
  EXPECT_FALSE(SortOnOtherThreads(values, std::less<>()));
  EXPECT_EQ(values, expected);

  const TTurns turns = Turns(50);
  EXPECT_EQ(turns.HandedOver, FirstBlocks(50));
  EXPECT_EQ(turns.States, 1);
  EXPECT_FALSE(turns.OnOtherThreads);
}

#ifndef _WIN32
TEST(InParts, WhereNoThreadCanBeHadEveryPartRunsOnTheCallersThread) {
  const HangGuard guard;
  const TNoThreads noThreads;
  ASSERT_FALSE(AThreadStarts());

  // As many parts as the cores allow, each taken by the caller in its turn.
  const std::size_t count = 8 * PartSize + 5;
  const TLoop loop = Loop(count, PartSize);
  EXPECT_TRUE(CoverEachIndexOnce(loop, count, PartSize));
  EXPECT_FALSE(loop.OnOtherThreads);

  std::vector<int> values = Shuffled(9 * PartSize, 3);
  std::vector<int> expected = values;
  std::sort(expected.begin(), expected.end());
  EXPECT_FALSE(SortOnOtherThreads(values, std::less<>()));
  EXPECT_EQ(values, expected);

  // A team of four that could have none but the caller: one part, whose steps wait for no one.
  std::vector<std::pair<std::size_t, std::size_t>> called;
  bool onOtherThreads = false;
  const std::thread::id caller = std::this_thread::get_id();
  parts::Together(4, [&](std::size_t part, std::size_t team, const auto& sync) {
    called.emplace_back(part, team);
    onOtherThreads = onOtherThreads || std::this_thread::get_id() != caller;
    sync();
    sync();
  });
  EXPECT_EQ(called, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}}));
  EXPECT_FALSE(onOtherThreads);

  const TTurns turns = Turns(50);
  EXPECT_EQ(turns.HandedOver, FirstBlocks(50));
  EXPECT_EQ(turns.States, 1);
  EXPECT_FALSE(turns.OnOtherThreads);
}

#endif

TEST(InParts, ASortGivesTheOrderOfStdSort) {
  // Enough items for every level of the sort to split them among threads on a machine of eight cores,
  // or for the first two levels.
  constexpr int Deep = 9 * static_cast<int>(PartSize) + 7;
  constexpr int Shallow = 5 * static_cast<int>(PartSize) + 3;
  struct TItem {
    int Key;
    int Id;
  };
  std::mt19937 random(4);
  const struct {
    const char* Case;
    int Count;
    std::function<int(int)> Key;
    bool LargestFirst;
  } cases[] = {
      {"distinct keys, shuffled", Deep, [values = Shuffled(Deep, 5)](int i) { return values[i]; }, false},
      {"distinct keys, shuffled, the largest first", Shallow,
       [values = Shuffled(Shallow, 6)](int i) { return values[i]; }, true},
      {"in order", Shallow, [](int i) { return i; }, false},
      {"in reverse", Shallow, [](int i) { return -i; }, false},
      {"in order but for the smallest, last", Shallow, [](int i) { return i == Shallow - 1 ? -1 : i; }, false},
      {"rising, then falling", Shallow, [](int i) { return std::min(i, Shallow - i); }, false},
      {"all equal", Deep, [](int) { return 7; }, false},
      {"two keys, alternating", Shallow, [](int i) { return i % 2; }, false},
      {"sixteen keys at random", Deep, [&random](int) { return static_cast<int>(random() % 16); }, false},
      {"keys some ten times each, at random", Shallow,
       [&random](int) { return static_cast<int>(random() % (Shallow / 10)); }, false},
  };
  bool shared = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    std::vector<int> keys;
    std::vector<TItem> items;
    for (int i = 0; i < c.Count; ++i) {
      keys.push_back(c.Key(i));
      items.push_back({keys.back(), i});
    }
    std::vector<int> expected = keys;
    if (c.LargestFirst) {
      std::sort(expected.begin(), expected.end(), std::greater<>());
    } else {
      std::sort(expected.begin(), expected.end());
    }
    shared =
        SortOnOtherThreads(
            items, [&c](const TItem& a, const TItem& b) { return c.LargestFirst ? a.Key > b.Key : a.Key < b.Key; }) ||
        shared;
    // The keys in std::sort's order, items of equal keys in any order, as from std::sort, and each item
    // there once, whole.
    ASSERT_TRUE(std::equal(items.begin(), items.end(), expected.begin(), expected.end(),
                           [](const TItem& item, int key) { return item.Key == key; }));
    std::vector<bool> seen(keys.size());
    for (const TItem& item : items) {
      const auto id = static_cast<std::size_t>(item.Id);
      ASSERT_TRUE(id < keys.size() && !seen[id] && keys[id] == item.Key) << "item " << item.Id << ", key " << item.Key;
      seen[id] = true;
    }
  }
  // Texts, which a sort moves as objects rather than as bytes.
  std::vector<std::string> texts;
  for (const int value : Shuffled(3 * PartSize, 8)) {
    texts.push_back(std::to_string(value % 100'000));
  }
  std::vector<std::string> expected = texts;
  std::sort(expected.begin(), expected.end());
  shared = SortOnOtherThreads(texts, std::less<>()) || shared;
  EXPECT_EQ(texts, expected);
  // With cores to spare, the sorts above were split among threads, or they tested the plain sort alone.
  if (parts::SpareThreads() > 0) {
    EXPECT_TRUE(shared);
  }
}

TEST(InParts, ATeamGoesThroughItsStepsTogetherAndTakesEachChunkOnce) {
  const HangGuard guard;
  constexpr std::size_t Steps = 6;
  // Chunks fewer than the parts, and many more.
  constexpr std::size_t Chunks[Steps] = {3, 100, 1, 40, 7, 250};
  for (const bool oneCore : {false, true}) {
    std::optional<TOneCore> kept;
    if (oneCore) {
      kept.emplace();
    }
    // Teams of one, of the cores the machine has, and far larger than they allow.
    for (const std::size_t wanted :
         {std::size_t{1}, std::size_t{parts::SpareThreads()} + 1, std::size_t{16}, std::size_t{40}}) {
      SCOPED_TRACE((oneCore ? "on one core, " : "") + std::to_string(wanted) + " wanted");
      std::mutex mutex;
      std::vector<std::pair<std::size_t, std::size_t>> called;
      std::set<std::thread::id> threads;
      const std::thread::id caller = std::this_thread::get_id();
      parts::TChunkedSteps steps(Steps);
      std::vector<std::vector<std::atomic<int>>> taken;
      for (const std::size_t chunks : Chunks) {
        taken.emplace_back(chunks);
      }
      std::atomic<std::size_t> arrived[Steps] = {};
      std::atomic<int> outOfStep = 0;
      parts::Together(wanted, [&](std::size_t part, std::size_t team, const auto& sync) {
        {
          const std::lock_guard lock(mutex);
          called.emplace_back(part, team);
          threads.insert(std::this_thread::get_id());
        }
        for (std::size_t step = 0; step < Steps; ++step) {
          steps.Step(step, Chunks[step], [&](std::size_t chunk) { ++taken[step][chunk]; });
          ++arrived[step];
          sync();
          // Past the step together: every part has been through it, and no chunk of it is left.
          std::size_t done = 0;
          for (const std::atomic<int>& chunk : taken[step]) {
            done += static_cast<std::size_t>(chunk.load());
          }
          if (arrived[step] != team || done != Chunks[step]) {
            ++outOfStep;
          }
        }
      });
      ASSERT_FALSE(called.empty());
      const std::size_t team = called.front().second;
      EXPECT_GE(team, 1U);
      EXPECT_LE(team, wanted);
      std::sort(called.begin(), called.end());
      std::vector<std::pair<std::size_t, std::size_t>> expected;
      for (std::size_t part = 0; part < team; ++part) {
        expected.emplace_back(part, team);
      }
      EXPECT_EQ(called, expected);
      // Each part on a thread of its own, the caller's among them.
      EXPECT_EQ(threads.size(), team);
      EXPECT_TRUE(threads.contains(caller));
      EXPECT_EQ(outOfStep, 0);
      for (std::size_t step = 0; step < Steps; ++step) {
        for (std::size_t chunk = 0; chunk < Chunks[step]; ++chunk) {
          EXPECT_EQ(taken[step][chunk], 1) << "step " << step << ", chunk " << chunk;
        }
      }
    }
  }
}

TEST(InParts, BlocksAreHandedOverInTheirOrderEachWithTheStateThatMadeIt) {
  const HangGuard guard;
  // No blocks: no state, and nothing handed over.
  const TTurns none = Turns(0);
  EXPECT_EQ(none.States, 0);
  EXPECT_TRUE(none.HandedOver.empty());

  struct TState {
    std::thread::id Thread;
    std::optional<std::uint64_t> Made;
    std::uint64_t Value = 0;
  };
  // Blocks that take different times to make, so that later ones are often made first; fewer than
  // the threads, and many more.
  for (const std::uint64_t blocks : {1U, 3U, 7U, 300U}) {
    SCOPED_TRACE(std::to_string(blocks) + " blocks");
    std::mutex mutex;
    std::set<std::thread::id> stateThreads;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> handedOver;
    std::atomic<int> handingOver = 0;
    std::atomic<int> faults = 0;
    parts::InTurns(
        blocks,
        [&] {
          const std::lock_guard lock(mutex);
          // A thread of its own for each state.
          if (!stateThreads.insert(std::this_thread::get_id()).second) {
            ++faults;
          }
          return TState{std::this_thread::get_id(), {}, 0};
        },
        [&](TState& state, std::uint64_t block) {
          if (state.Thread != std::this_thread::get_id()) {
            ++faults;
          }
          state.Value = Busy(block, block * 7919 % 13 * 20'000);
          state.Made = block;
        },
        [&](TState& state, std::uint64_t block) {
          const TRunning running(handingOver);
          // One hand-over at a time, on the thread that made the block, with what it made.
          if (handingOver != 1 || state.Thread != std::this_thread::get_id() || state.Made != block) {
            ++faults;
          }
          const std::lock_guard lock(mutex);
          handedOver.emplace_back(block, state.Value);
        });
    std::vector<std::pair<std::uint64_t, std::uint64_t>> expected;
    for (std::uint64_t block = 0; block < blocks; ++block) {
      expected.emplace_back(block, Busy(block, block * 7919 % 13 * 20'000));
    }
    EXPECT_EQ(handedOver, expected);
    EXPECT_EQ(faults, 0);
  }
}

TEST(InParts, AFailingPartOfALoopComesBackOnceEveryPartHasEnded) {
  const HangGuard guard;
  const std::size_t count = 8 * PartSize;
  // With cores to spare and threads to be had, the parts run at the same time: a failing part waits
  // until every part has begun, so that the others are still at work when it fails.
  const bool together = parts::SpareThreads() > 0 && AThreadStarts();
  const struct {
    const char* Case;
    std::function<bool(std::size_t first, std::size_t last)> Fails;
  } cases[] = {
      {"the part of the first index", [](std::size_t first, std::size_t) { return first == 0; }},
      {"the part of the last index", [count](std::size_t, std::size_t last) { return last == count; }},
      {"every part", [](std::size_t, std::size_t) { return true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    std::atomic<int> running = 0;
    std::mutex mutex;
    std::condition_variable begun;
    std::size_t begunIndexes = 0;
    std::set<std::string> failures;
    std::atomic<std::uint64_t> made = 0;
    try {
      parts::For(count, [&](std::size_t first, std::size_t last) {
        const TRunning counted(running);
        {
          std::unique_lock lock(mutex);
          begunIndexes += last - first;
          begun.notify_all();
          if (c.Fails(first, last)) {
            begun.wait(lock, [&] { return !together || begunIndexes >= count; });
            const std::string failure = "the part from " + std::to_string(first);
            failures.insert(failure);
            throw std::runtime_error(failure);
          }
        }
        // The other parts work on meanwhile.
        std::uint64_t sum = 0;
        for (std::size_t i = first; i < last; ++i) {
          sum += Busy(i, 16);
        }
        made += sum;
      });
      ADD_FAILURE() << "the failure did not come back";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(running, 0) << "parts still ran as the failure came back";
      const std::lock_guard lock(mutex);
      EXPECT_TRUE(failures.contains(error.what())) << error.what();
    }
  }
}

TEST(InParts, AFailingComparisonComesBackFromASortOnceEveryPartHasEnded) {
  const std::size_t count = 5 * PartSize;
  const struct {
    const char* Case;
    // Whether the comparison fails, by whether it is made on the caller's thread, how many were made
    // in all, and how many on the caller's thread.
    std::function<bool(bool onCaller, std::uint64_t all, std::uint64_t callers)> Fails;
    bool NeedsASpareCore;
  } cases[] = {
      {"the first", [](bool, std::uint64_t all, std::uint64_t) { return all == 1; }, false},
      {"one while the items are first split",
       [count](bool, std::uint64_t all, std::uint64_t) { return all == count / 2; }, false},
      {"one of the caller's own part",
       [count](bool onCaller, std::uint64_t, std::uint64_t callers) { return onCaller && callers == 3 * count / 2; },
       false},
      {"the first made on another thread", [](bool onCaller, std::uint64_t, std::uint64_t) { return !onCaller; }, true},
  };
  for (const auto& c : cases) {
    if (c.NeedsASpareCore && parts::SpareThreads() == 0) {
      continue;
    }
    SCOPED_TRACE(c.Case);
    std::vector<int> values = Shuffled(count, 9);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<std::uint64_t> all = 0;
    std::uint64_t callers = 0;
    std::atomic<bool> failed = false;
    std::atomic<int> comparing = 0;
    std::atomic<std::uint64_t> made = 0;
    try {
      parts::Sort(values.data(), values.data() + values.size(), [&](int a, int b) {
        const TRunning counted(comparing);
        const bool onCaller = std::this_thread::get_id() == caller;
        if (failed && !onCaller) {
          // The other parts, still at work, take a while over their next comparison and then fail too:
          // a failure that came back before they ended would find them comparing.
          made += Busy(static_cast<std::uint64_t>(a), 1'000'000);
          throw std::runtime_error("a comparison after the failure");
        }
        if (c.Fails(onCaller, ++all, onCaller ? ++callers : 0) && !failed.exchange(true)) {
          throw std::runtime_error("the failing comparison");
        }
        return a < b;
      });
      ADD_FAILURE() << "the failure did not come back";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(comparing, 0) << "comparisons still ran as the failure came back";
      EXPECT_TRUE(error.what() == std::string("the failing comparison") ||
                  error.what() == std::string("a comparison after the failure"))
          << error.what();
    }
  }
}

TEST(InParts, AFailureAmongTheBlocksComesBackFirstInTheBlocksOrderOnceNothingRuns) {
  const HangGuard guard;
  constexpr std::uint64_t Blocks = 40;
  // With cores to spare and threads to be had, the blocks are made by a team of threads. Each thread's
  // state then waits for a second one, so that a block's making can wait for a later block's, which
  // another thread makes.
  const bool team = parts::SpareThreads() > 0 && AThreadStarts();
  const auto only = [](std::uint64_t failing) { return [failing](std::uint64_t block) { return block == failing; }; };
  const auto from = [](std::uint64_t failing) { return [failing](std::uint64_t block) { return block >= failing; }; };
  const auto none = [](std::uint64_t) { return false; };
  const struct {
    const char* Case;
    std::function<bool(std::uint64_t block)> MakingFails;
    std::optional<std::uint64_t> HandOverFails;
    bool StatesFail;
    // A block whose making waits, in a team, until a later block has been made or is about to fail to
    // be: the failure that counts then comes after later blocks are done.
    std::optional<std::uint64_t> Waits;
    const char* Failure;
    std::uint64_t HandedOver;
  } cases[] = {
      {"the first block's making", only(0), {}, false, {}, "making block 0", 0},
      {"a block's making, later ones made first", only(5), {}, false, 5, "making block 5", 5},
      {"a block's making, later ones failing first", from(5), {}, false, 5, "making block 5", 5},
      {"the last block's making", only(Blocks - 1), {}, false, {}, "making block 39", 39},
      {"a block's hand-over, later ones made first", none, 5, false, 5, "handing over block 5", 5},
      {"a block's hand-over, later makings failing first", from(6), 5, false, 5, "handing over block 5", 5},
      {"the last block's hand-over", none, Blocks - 1, false, {}, "handing over block 39", 39},
      {"every thread's state", none, {}, true, {}, "making a state", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    std::mutex mutex;
    std::condition_variable changed;
    int states = 0;
    std::optional<std::uint64_t> latestMade;
    std::atomic<int> running = 0;
    std::vector<std::uint64_t> handedOver;
    try {
      parts::InTurns(
          Blocks,
          [&] {
            if (c.StatesFail) {
              throw std::runtime_error("making a state");
            }
            std::unique_lock lock(mutex);
            ++states;
            changed.notify_all();
            changed.wait(lock, [&] { return !team || states >= 2; });
            return states;
          },
          [&](int&, std::uint64_t block) {
            const TRunning counted(running);
            std::unique_lock lock(mutex);
            if (team && block == c.Waits) {
              changed.wait(lock, [&] { return latestMade > block; });
            }
            latestMade = std::max(latestMade.value_or(0), block);
            changed.notify_all();
            lock.unlock();
            if (c.MakingFails(block)) {
              throw std::runtime_error("making block " + std::to_string(block));
            }
          },
          [&](int&, std::uint64_t block) {
            const TRunning counted(running);
            if (block == c.HandOverFails) {
              throw std::runtime_error("handing over block " + std::to_string(block));
            }
            const std::lock_guard lock(mutex);
            handedOver.push_back(block);
          });
      ADD_FAILURE() << "the failure did not come back";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.Failure);
      EXPECT_EQ(running, 0) << "blocks were still made or handed over as the failure came back";
    }
    // Every block before the failing one, and none after it.
    EXPECT_EQ(handedOver, FirstBlocks(c.HandedOver));
  }
}

} // namespace
