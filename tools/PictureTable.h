#pragma once
// Every picture of the program, each named here once: the file it is written to, the name the
// program's code knows it by, and the drawing that makes it; and the sizes the program icon is drawn
// at, each written to icon-<size>.png. The build reads the files and the sizes from this table
// (resources/CMakeLists.txt), so keep each entry as it stands: the file and the name in quotes, then
// the drawing. The generator checks what it is asked to write against the table and writes the names
// for the code, so that a picture missing from any of these places fails the build.

#include "Drawings.h"

struct TPictureEntry {
  const char* File;
  const char* Name;
  TCanvas (*Draw)();
};

inline constexpr TPictureEntry PictureTable[] = {
    {"tarvin.bmp", "Tarvin", DrawMascot}, {"tick.bmp", "Tick", DrawTick},
    {"next.bmp", "Next", DrawNextStrip},  {"results.bmp", "Results", DrawResults},
    {"info.bmp", "Info", DrawInfo},       {"ok.bmp", "Ok", DrawOk},
    {"close.bmp", "Close", DrawClose},    {"email.bmp", "Email", DrawEmail},
    {"www.bmp", "Web", DrawWeb},          {"name-dialog.bmp", "NameDialog", DrawNameDialog},
};

inline constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};
