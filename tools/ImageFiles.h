#pragma once
// Writers that store a canvas as a sixteen-colour Windows bitmap or as a PNG
// with a real alpha channel, both built byte by byte with no outside library.

#include "Raster.h"

#include <cstdint>
#include <filesystem>
#include <vector>

// An uncompressed four-bit bottom-up BMP whose palette is the standard one.
std::vector<std::uint8_t> EncodeBmp(const TCanvas& canvas);

// An eight-bit RGBA PNG. Pixels of the transparent colour get alpha 0 and all
// others are fully opaque. The image data uses stored deflate blocks.
std::vector<std::uint8_t> EncodePng(const TCanvas& canvas, TColor transparent);

// Answers false when the file could not be written completely.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
