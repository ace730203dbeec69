// Draws every picture of the program from code and writes them into one
// folder, so the pictures can be rebuilt at any time and never drift from
// the code that describes them.

#include "ImageFiles.h"
#include "Pictures.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct TOutput {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
};

std::vector<TOutput> DrawEverything() {
  std::vector<TOutput> outputs;
  outputs.push_back({"tarvin.bmp", EncodeBmp(DrawMascot())});
  outputs.push_back({"tick.bmp", EncodeBmp(DrawTick())});
  outputs.push_back({"next.bmp", EncodeBmp(DrawNextStrip())});
  outputs.push_back({"results.bmp", EncodeBmp(DrawResults())});
  outputs.push_back({"info.bmp", EncodeBmp(DrawInfo())});
  outputs.push_back({"ok.bmp", EncodeBmp(DrawOk())});
  outputs.push_back({"close.bmp", EncodeBmp(DrawClose())});
  outputs.push_back({"email.bmp", EncodeBmp(DrawEmail())});
  outputs.push_back({"www.bmp", EncodeBmp(DrawWeb())});
  // The PNG icons are drawn on olive, which the icon never uses, and olive
  // then becomes the fully transparent background.
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    outputs.push_back(
        {"icon-" + std::to_string(size) + ".png", EncodePng(DrawProgramIcon(size, TColor::Olive), TColor::Olive)});
  }
  outputs.push_back({"name-dialog.bmp", EncodeBmp(DrawNameDialog())});
  return outputs;
}

} // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: draw-pictures <output-folder>\n";
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "draw-pictures: cannot create folder " << folder.string() << ": " << error.message() << '\n';
    return 1;
  }
  for (const TOutput& output : DrawEverything()) {
    const std::filesystem::path path = folder / output.Name;
    if (!WriteFile(path, output.Bytes)) {
      std::cerr << "draw-pictures: cannot write " << path.string() << '\n';
      return 1;
    }
  }
  return 0;
}
