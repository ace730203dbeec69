#pragma once
// Work on many items done in parts, each on a thread of its own, while the calling thread waits: a
// loop over indexes, a sort, a team of threads that goes through steps together, and blocks made at
// once and handed over in turn. Below some
// 130,000 items, or on one core, everything runs on the calling thread, and so does a part for which
// no thread can be had. The parts run at the same time, so what they call must only read what the
// others touch. A failure in any part of a loop or a sort comes back to the caller once every part
// has ended; a team's work must not fail.

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace parts {

// The least number of items worth a thread of their own, where each takes little work.
inline constexpr std::size_t PartSize = std::size_t{1} << 16;

// The cores this process may run on, less the caller's own, and no more than seven.
unsigned SpareThreads();

// How many parts are worth making of count items, each taking little work: one for each partSize
// items, no more than the cores allow.
inline std::size_t PartsFor(std::size_t count, std::size_t partSize = PartSize) {
  return std::clamp<std::size_t>(count / partSize, 1, SpareThreads() + 1);
}

// Runs task on a thread of its own, or, when the system has none to give, on the caller's at get().
template <class Task> std::future<void> Start(Task&& task) {
  return std::async(std::launch::async | std::launch::deferred, std::forward<Task>(task));
}

// Calls work(first, last) for consecutive ranges of the indexes 0 to count - 1 that together cover
// them all once, none of fewer than partSize indexes but the only one.
template <class Work> void For(std::size_t count, const Work& work, std::size_t partSize = PartSize) {
  const std::size_t parts = PartsFor(count, partSize);
  std::vector<std::future<void>> others;
  others.reserve(parts - 1);
  for (std::size_t part = 1; part < parts; ++part) {
    others.push_back(Start([&work, from = count * part / parts, to = count * (part + 1) / parts] { work(from, to); }));
  }
  work(0, count / parts);
  for (std::future<void>& other : others) {
    other.get();
  }
}

namespace detail {
template <class T, class Less> void Sort(T* first, T* last, const Less& less, unsigned spare) {
  if (spare == 0 || static_cast<std::size_t>(last - first) < 2 * PartSize) {
    std::sort(first, last, less);
    return;
  }
  // The median of items taken at even steps goes last and the others are split about it, so that the
  // two sides come out about equal; then each side is sorted on a thread, the first on a new one.
  std::array<T*, 63> samples{};
  const std::ptrdiff_t step = (last - first - 1) / static_cast<std::ptrdiff_t>(samples.size() - 1);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = first + static_cast<std::ptrdiff_t>(i) * step;
  }
  const auto median = samples.begin() + samples.size() / 2;
  std::nth_element(samples.begin(), median, samples.end(), [&less](const T* a, const T* b) { return less(*a, *b); });
  T* const pivot = last - 1;
  std::iter_swap(*median, pivot);
  T* const cut = std::partition(first, pivot, [&less, pivot](const T& item) { return less(item, *pivot); });
  std::iter_swap(cut, pivot);
  const unsigned there = spare / 2;
  std::future<void> before = Start([first, cut, &less, there] { Sort(first, cut, less, there); });
  Sort(cut + 1, last, less, spare - 1 - there);
  before.get();
}
} // namespace detail

// Sorts [first, last) by less, as std::sort does: not stable.
template <class T, class Less> void Sort(T* first, T* last, const Less& less) {
  detail::Sort(first, last, less, SpareThreads());
}

// Threads that meet at each step of their work: each waits until all of them have come. The
// standard's barrier and latch wait on atomics, which the C++ library of MinGW-w64 (GCC 12) can leave
// waiting for good where the system has no futex; a mutex and a condition wait on every system.
class TMeeting {
public:
  explicit TMeeting(std::size_t count) : Count(count) {}

  void ArriveAndWait() {
    std::unique_lock<std::mutex> lock(Mutex);
    const std::size_t round = Round;
    if (++Arrived == Count) {
      Arrived = 0;
      ++Round;
      lock.unlock();
      Met.notify_all();
      return;
    }
    Met.wait(lock, [this, round] { return Round != round; });
  }

private:
  std::mutex Mutex;
  std::condition_variable Met;
  const std::size_t Count;
  std::size_t Arrived = 0;
  std::size_t Round = 0;
};

// Calls work(part, parts, sync) on up to wanted threads at once, the caller's among them: part runs
// from 0 to parts - 1, parts being as many threads as could be had, and sync() waits until every
// part has called it as often. The threads are made once for all the steps the work takes, which
// must not throw: a part that failed would leave the others waiting.
template <class Work> void Together(std::size_t wanted, const Work& work) {
  std::vector<std::thread> helpers;
  // The helpers wait for the team to be formed, once every thread that could be had has come.
  std::mutex forming;
  std::condition_variable formedChanged;
  bool formed = false;
  std::optional<TMeeting> steps;
  std::size_t parts = 1;
  const auto run = [&](std::size_t part) noexcept {
    {
      std::unique_lock<std::mutex> lock(forming);
      formedChanged.wait(lock, [&formed] { return formed; });
    }
    work(part, parts, [&steps] { steps->ArriveAndWait(); });
  };
  helpers.reserve(wanted > 0 ? wanted - 1 : 0);
  try {
    for (std::size_t part = 1; part < wanted; ++part) {
      helpers.emplace_back(run, part);
    }
  } catch (const std::system_error&) {
    // No more threads to be had: the team is those that came.
  }
  {
    const std::lock_guard<std::mutex> lock(forming);
    parts = helpers.size() + 1;
    steps.emplace(parts);
    formed = true;
  }
  formedChanged.notify_all();
  run(0);
  for (std::thread& helper : helpers) {
    helper.join();
  }
}

// The chunks of a team's steps: in each step every part takes the next chunk not yet taken until
// none is left, so that a part whose core is busy with other work takes fewer. Every part goes
// through the same steps in the same order, each step its own number.
class TChunkedSteps {
public:
  explicit TChunkedSteps(std::size_t steps) : Taken(steps) {}

  // Calls each(chunk) for the chunks of step that this part takes.
  template <class Each> void Step(std::size_t step, std::size_t chunks, const Each& each) {
    for (std::size_t chunk = 0; (chunk = Taken[step].fetch_add(1, std::memory_order_relaxed)) < chunks;) {
      each(chunk);
    }
  }

private:
  std::vector<std::atomic<std::size_t>> Taken;
};

// Makes blocks 0 to blocks - 1 on a team of threads, each block by the next thread that is free, and
// hands each over in the blocks' order as soon as its turn comes, while the others go on making
// theirs: reading, making and writing at once. Each thread has a state of its own, which newState()
// makes; make(state, block) does a block's work in it and handOver(state, block) takes what it made.
// A failure in any of them ends the work: the one that counts is the first in the blocks' order, as
// when one thread does everything, and it comes back to the caller once every thread has ended.
template <class NewState, class Make, class HandOver>
void InTurns(std::uint64_t blocks, const NewState& newState, const Make& make, const HandOver& handOver) {
  std::mutex turns;
  std::condition_variable turned;
  std::uint64_t handedOver = 0;
  std::atomic<std::uint64_t> next = 0;
  std::exception_ptr failure;
  // Called holding the lock: only the first failure counts, and no block is taken after it.
  const auto fail = [&failure, &next, blocks](std::exception_ptr error) {
    if (!failure) {
      failure = std::move(error);
      next = blocks;
    }
  };
  const auto goThrough = [&](auto& state) {
    for (std::uint64_t block = next++; block < blocks; block = next++) {
      std::exception_ptr error;
      try {
        make(state, block);
      } catch (...) {
        error = std::current_exception();
      }
      std::unique_lock lock(turns);
      turned.wait(lock, [&] { return handedOver == block || failure; });
      if (failure) {
        return;
      }
      if (error) {
        fail(error);
      } else {
        // The turn is this block's alone until it is counted: the others go on meanwhile.
        lock.unlock();
        try {
          handOver(state, block);
        } catch (...) {
          error = std::current_exception();
        }
        lock.lock();
        if (error) {
          fail(error);
        }
      }
      ++handedOver;
      turned.notify_all();
    }
  };
  const auto work = [&](std::size_t, std::size_t, const auto&) {
    try {
      auto state = newState();
      goThrough(state);
    } catch (...) {
      // A state that could not be made; the blocks' failures are caught where they happen.
      const std::lock_guard lock(turns);
      fail(std::current_exception());
      turned.notify_all();
    }
  };
  if (blocks > 0) {
    Together(static_cast<std::size_t>(std::min<std::uint64_t>(blocks, SpareThreads() + 1)), work);
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

} // namespace parts
