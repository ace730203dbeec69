// What a screen reader is given to say: every symbol spelled so that the speech synthesiser a
// learner hears (espeak-ng, behind Debian's Orca) makes 33 different sounds of the 33, and the score
// in words.

#include "quiz/Spoken.h"
#include "quiz/ElementTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace quiz;

namespace {

#ifndef _WIN32
// The phonemes espeak-ng speaks (a program of this machine, not of the Windows build's) for text in its American
// English voice, each clause's line joined by a blank; empty when it could not be run. The text goes to it as an
// argument, never through a shell.
std::string Phonemes(const std::string& text) {
  int out[2];
  if (::pipe(out) != 0) {
    return {};
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execlp("espeak-ng", "espeak-ng", "-v", "en-us", "-q", "-x", text.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string phonemes;
  char buffer[256];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    phonemes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {};
  }
  for (char& c : phonemes) {
    if (c == '\n') {
      c = ' ';
    }
  }
  return phonemes;
}

TEST(Spoken, SymbolsAreSpelledWithTheirCapitalsSaid) {
  const struct {
    const char* Symbol;
    const char* Spoken;
  } cases[] = {{"H", "capital H"}, {"He", "capital H, e"}, {"Na", "capital N, a"}, {"", ""}, {"hE", "h, capital E"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SpokenSymbol(c.Symbol), c.Spoken) << c.Symbol;
  }
}

TEST(Spoken, TheThirtyThreeSymbolsSoundDifferentInTheReadersVoice) {
  // Said as words, B and Be sound alike, and so do C and Si: the spelled forms must not.
  std::map<std::string, std::string> symbolOf;
  for (int index = 1; index <= ElementCount; ++index) {
    const std::string symbol(ElementTable()[index].Symbol);
    const std::string phonemes = Phonemes(SpokenSymbol(symbol));
    ASSERT_FALSE(phonemes.empty()) << "espeak-ng gave nothing for " << symbol;
    const auto [same, added] = symbolOf.emplace(phonemes, symbol);
    EXPECT_TRUE(added) << symbol << " sounds as " << same->second << " does: " << phonemes;
  }
  EXPECT_EQ(symbolOf.size(), static_cast<std::size_t>(ElementCount));
  // Said as they are, two of them do sound alike, so the comparison can tell.
  EXPECT_EQ(Phonemes("B"), Phonemes("Be"));
}
#endif

TEST(Spoken, ScoreInWordsRoundsAsTheStatusBarDoes) {
  const struct {
    int Correct;
    int Attempted;
    const char* Spoken;
  } cases[] = {{3, 4, "3 of 4, 75%"}, {1, 8, "1 of 8, 12%"}, {3, 8, "3 of 8, 38%"}, {2, 3, "2 of 3, 67%"}, {0, 0, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(SpokenScore(c.Correct, c.Attempted), c.Spoken) << c.Correct << "/" << c.Attempted;
  }
}

} // namespace
