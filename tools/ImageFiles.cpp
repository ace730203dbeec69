#include "ImageFiles.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace {

void PutLittle16(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutLittle32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  PutLittle16(bytes, value & 0xFFFF);
  PutLittle16(bytes, value >> 16);
}

void PutBig32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
  }
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  // The table is built once from the reflected polynomial PNG uses.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> result{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t value = n;
      for (int bit = 0; bit < 8; ++bit) {
        value = (value & 1U) != 0 ? 0xEDB88320U ^ (value >> 1) : value >> 1;
      }
      result[n] = value;
    }
    return result;
  }();
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = 0; i < size; ++i) {
    crc = table[(crc ^ data[i]) & 0xFFU] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFU;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  constexpr std::uint32_t modulus = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % modulus;
    b = (b + a) % modulus;
  }
  return (b << 16) | a;
}

void PutChunk(std::vector<std::uint8_t>& png, std::string_view type, const std::vector<std::uint8_t>& data) {
  PutBig32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  PutBig32(png, Crc32(png.data() + start, png.size() - start));
}

// Wraps raw bytes in a zlib stream without compressing them. Stored blocks
// are the simplest valid deflate data and keep the output byte-for-byte
// predictable; the pictures are small enough that size does not matter.
std::vector<std::uint8_t> StoreInZlib(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> stream = {0x78, 0x01};
  constexpr std::size_t largestBlock = 65535;
  std::size_t offset = 0;
  do {
    const std::size_t length = std::min(largestBlock, raw.size() - offset);
    const bool last = offset + length == raw.size();
    stream.push_back(last ? 1 : 0);
    PutLittle16(stream, static_cast<std::uint32_t>(length));
    PutLittle16(stream, static_cast<std::uint32_t>(~length & 0xFFFF));
    stream.insert(stream.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                  raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
    offset += length;
  } while (offset < raw.size());
  PutBig32(stream, Adler32(raw));
  return stream;
}

} // namespace

std::vector<std::uint8_t> EncodeBmp(const TCanvas& canvas) {
  const auto width = static_cast<std::uint32_t>(canvas.Width());
  const auto height = static_cast<std::uint32_t>(canvas.Height());
  const std::uint32_t rowBytes = (width * 4 + 31) / 32 * 4;
  const std::uint32_t paletteBytes = 16 * 4;
  const std::uint32_t pixelOffset = 14 + 40 + paletteBytes;
  const std::uint32_t imageBytes = rowBytes * height;

  std::vector<std::uint8_t> bmp;
  bmp.reserve(pixelOffset + imageBytes);
  bmp.push_back('B');
  bmp.push_back('M');
  PutLittle32(bmp, pixelOffset + imageBytes);
  PutLittle32(bmp, 0);
  PutLittle32(bmp, pixelOffset);

  PutLittle32(bmp, 40);
  PutLittle32(bmp, width);
  PutLittle32(bmp, height);
  PutLittle16(bmp, 1);
  PutLittle16(bmp, 4);
  PutLittle32(bmp, 0);
  PutLittle32(bmp, imageBytes);
  // 2835 pixels per metre is 72 dots per inch, the usual neutral value.
  PutLittle32(bmp, 2835);
  PutLittle32(bmp, 2835);
  PutLittle32(bmp, 16);
  PutLittle32(bmp, 0);

  for (const TRgb& color : StandardPalette) {
    bmp.push_back(color.Blue);
    bmp.push_back(color.Green);
    bmp.push_back(color.Red);
    bmp.push_back(0);
  }

  for (int y = canvas.Height() - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(rowBytes, 0);
    for (int x = 0; x < canvas.Width(); ++x) {
      const auto index = static_cast<std::uint8_t>(canvas.At(x, y));
      // The left pixel of each pair lives in the high half of the byte.
      row[static_cast<std::size_t>(x / 2)] |= (x % 2 == 0) ? static_cast<std::uint8_t>(index << 4) : index;
    }
    bmp.insert(bmp.end(), row.begin(), row.end());
  }
  return bmp;
}

std::vector<std::uint8_t> EncodePng(const TCanvas& canvas, TColor transparent) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

  std::vector<std::uint8_t> header;
  PutBig32(header, static_cast<std::uint32_t>(canvas.Width()));
  PutBig32(header, static_cast<std::uint32_t>(canvas.Height()));
  header.push_back(8);
  header.push_back(6);
  header.push_back(0);
  header.push_back(0);
  header.push_back(0);
  PutChunk(png, "IHDR", header);

  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(canvas.Height()) * (static_cast<std::size_t>(canvas.Width()) * 4 + 1));
  for (int y = 0; y < canvas.Height(); ++y) {
    raw.push_back(0);
    for (int x = 0; x < canvas.Width(); ++x) {
      const TColor color = canvas.At(x, y);
      if (color == transparent) {
        raw.insert(raw.end(), {0, 0, 0, 0});
      } else {
        const TRgb value = ColorValue(color);
        raw.insert(raw.end(), {value.Red, value.Green, value.Blue, 255});
      }
    }
  }
  PutChunk(png, "IDAT", StoreInZlib(raw));
  PutChunk(png, "IEND", {});
  return png;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}
