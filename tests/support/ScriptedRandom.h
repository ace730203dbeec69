#pragma once
// A random source whose draws a test writes in advance. Once the script is used up it falls back to a
// fixed-seed generator, so a test that does not care about later draws still runs the same every time.

#include "quiz/Random.h"

#include <deque>
#include <initializer_list>
#include <random>
#include <stdexcept>

class TScriptedRandom final : public quiz::TRandomSource {
public:
  void Push(std::initializer_list<int> draws) { Script.insert(Script.end(), draws); }
  bool Exhausted() const { return Script.empty(); }

  int Random(int n) override {
    if (Script.empty()) {
      return std::uniform_int_distribution<int>(0, n - 1)(Fallback);
    }
    const int draw = Script.front();
    Script.pop_front();
    if (draw < 0 || draw >= n) {
      throw std::logic_error("a scripted draw is outside 0..n-1");
    }
    return draw;
  }

private:
  std::deque<int> Script;
  std::mt19937 Fallback{12345};
};
