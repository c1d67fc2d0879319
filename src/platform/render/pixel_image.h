// RGBA8 pictures in memory, rows top-down, and their PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace brack {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, first row is the top

  bool empty() const { return width <= 0 || height <= 0; }
  // (x, y) from the top-left corner; components in [0, 1].
  Color pixel(int x, int y) const;
  // Turns a bottom-up buffer (as GL reads it) into top-down rows, in place.
  void flip_rows();
};

// Writes an 8-bit RGBA PNG; false with `error` naming the file and the problem.
bool write_png(const std::string& path, const PixelImage& image, std::string& error);
// Reads any PNG (palette, grey, 16-bit are expanded to RGBA8). Pictures larger
// than 8192 on a side are refused.
bool read_png(const std::string& path, PixelImage& out, std::string& error);

}  // namespace brack
