#include "Spoken.h"

namespace quiz {

std::string SpokenSymbol(std::string_view symbol) {
  std::string spoken;
  for (const char letter : symbol) {
    if (!spoken.empty()) {
      spoken += ", ";
    }
    if (letter >= 'A' && letter <= 'Z') {
      spoken += "capital ";
    }
    spoken += letter;
  }
  return spoken;
}

} // namespace quiz
