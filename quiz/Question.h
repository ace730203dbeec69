#pragma once
// Turning the drill to a new question, as pure logic: the draw of an element, what a test kind shows
// and expects, the prompt line, and the five options of a multiple-choice question. The window puts
// the results on its controls.

#include "ElementTable.h"
#include "Random.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quiz {

// What is asked: the item index of the Test choice. -1 (no item selected) can come from the options
// file, so values outside the enumeration are expected.
enum TTestKind : int { tkNames = 0, tkSymbols = 1 };

// How it is asked: the item index of the Question Type choice, or -1.
enum TQuestionType : int { qtTextBox = 0, qtDropDown = 1, qtMultichoice = 2 };

// An element other than the one asked last; lastElementIndex 0 means none was asked yet.
int DrawElementIndex(TRandomSource& random, int lastElementIndex);

// What a question shows and expects. Text and answer are missing when no test kind is selected: the
// window then leaves what it showed before, and the prompt gets an empty word.
struct TQuestionText {
  std::optional<std::string_view> Shown;
  std::optional<std::string_view> Answer;
  std::string_view PromptWord;
};

TQuestionText MapTestKind(int testKind, const TElementRec& element);

// The question line for a question type, with the prompt word in its place; empty for no type.
std::string PromptText(int questionType, std::string_view promptWord);

// The five options in slot order A to E. One slot, drawn uniformly, holds the answer; the others are
// filled in order with distinct texts of the asked kind (symbols for any kind but names), drawn by
// rejection from the table. Every comparison is byte for byte.
using TChoices = std::array<std::string, 5>;
TChoices FillChoices(TRandomSource& random, const TElements& elements, int testKind, std::string_view correctAnswer);

} // namespace quiz
