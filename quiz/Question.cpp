/*
 * Picks an element at random, decides from the test kind what is shown and what counts as the
 * answer, and words the prompt for the question type. FillChoices takes that answer and places it
 * among four wrong texts. Unknown kinds give missing texts or an empty prompt instead of failing.
 */
#include "Question.h"

namespace quiz {

int DrawElementIndex(TRandomSource& random, int lastElementIndex) {
  int index = 0;
  do {
    index = random.Random(ElementCount) + 1;
  } while (index == lastElementIndex);
  return index;
}

TQuestionText MapTestKind(int testKind, const TElementRec& element) {
  switch (testKind) {
  case tkNames:
    return {element.Symbol, element.Name, "name"};
  case tkSymbols:
    return {element.Name, element.Symbol, "symbol"};
  default:
    return {std::nullopt, std::nullopt, ""};
  }
}

std::string PromptText(int questionType, std::string_view promptWord) {
  std::string_view format;
  switch (questionType) {
  case qtTextBox:
    format = "Type in the %s of the element and Press Enter";
    break;
  case qtDropDown:
    format = "Select the %s of the element";
    break;
  case qtMultichoice:
    format = "Click the %s of the element";
    break;
  default:
    return {};
  }
  const auto at = format.find("%s");
  std::string text(format.substr(0, at));
  text += promptWord;
  text += format.substr(at + 2);
  return text;
}

TChoices FillChoices(TRandomSource& random, const TElements& elements, int testKind, std::string_view correctAnswer) {
  TChoices choices;
  // The answer goes in before the others, so its slot is no longer empty and the loop passes over
  // it.
  choices[static_cast<std::size_t>(random.Random(5))] = correctAnswer;
  for (std::size_t slot = 0; slot < choices.size(); ++slot) {
    while (choices[slot].empty()) {
      std::string_view candidate;
      do {
        const TElementRec& element = elements[random.Random(ElementCount) + 1];
        candidate = testKind == tkNames ? element.Name : element.Symbol;
      } while (candidate == correctAnswer);
      bool taken = false;
      // The answer may sit in a later slot that this scan does not reach; the draw above already
      // refuses it.
      for (std::size_t earlier = 0; earlier <= slot && !taken; ++earlier) {
        taken = choices[earlier] == candidate;
      }
      if (!taken) {
        choices[slot] = candidate;
      }
    }
  }
  return choices;
}

} // namespace quiz
