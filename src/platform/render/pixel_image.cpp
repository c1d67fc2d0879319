/*
 * Reads single pixels, turns pictures upside down and moves them to and from PNG files through
 * libpng. write_png and read_png follow the same plan: open the file, create the libpng structs,
 * set a setjmp point, then do the work. A libpng error runs png_error_to_string, which stores the
 * message and jumps back to that point, where the structs are destroyed and false is returned.
 */
#include "platform/render/pixel_image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace brack {

Color PixelImage::pixel(int x, int y) const {
  // Outside the picture the answer is zero in every component, alpha included.
  if (x < 0 || y < 0 || x >= width || y >= height) return Color(0.0f);
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void PixelImage::flip_rows() {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> row(stride);
  // Each step swaps two rows, so half the height is enough: of five rows, 0 swaps with 4 and 1
  // with 3, and the middle one stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &rgba[y * stride];
    std::uint8_t* b = &rgba[(height - 1 - y) * stride];
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
}

namespace {

// Closes the file on each return path. The result of fclose is lost here, so write_png flushes by
// itself to notice late write errors.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports through longjmp by default; route its messages into a string
// and keep the longjmp local to the functions below.
void png_error_to_string(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  // libpng requires that an error handler does not return to it.
  png_longjmp(png, 1);
}
// With a null handler libpng would print its warnings to stderr.
void png_warning_ignore(png_structp, png_const_charp) {}

}  // namespace

bool write_png(const std::string& path, const PixelImage& image, std::string& error) {
  // Checked before fopen, because "wb" empties a file that already exists.
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    error = path + ": no picture to write";
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = path + ": cannot open for writing: " + std::strerror(errno);
    return false;
  }
  std::string png_message;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_message, png_error_to_string, png_warning_ignore);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    error = path + ": out of memory";
    return false;
  }
  // Filled before setjmp: longjmp runs no destructors, so a vector made after that point would not
  // be freed when an error jumps back.
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y)
    rows[y] = const_cast<png_bytep>(&image.rgba[static_cast<std::size_t>(y) * image.width * 4]);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = path + ": " + png_message;
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Bytes may still sit in stdio's buffer, so a full disk can show up only here.
  if (std::fflush(file.get()) != 0) {
    error = path + ": write failed: " + std::strerror(errno);
    return false;
  }
  return true;
}

bool read_png(const std::string& path, PixelImage& out, std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = path + ": cannot open: " + std::strerror(errno);
    return false;
  }
  png_byte signature[8];
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    error = path + ": not a PNG file";
    return false;
  }
  std::string png_message;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &png_message, png_error_to_string, png_warning_ignore);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = path + ": out of memory";
    return false;
  }
  // Both are declared ahead of setjmp so that the error branch can still destroy them. The
  // caller's picture is assigned only at the end, so a failed read leaves it as it was.
  PixelImage image;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = path + ": " + png_message;
    return false;
  }
  png_init_io(png, file.get());
  // The signature check above has already consumed these eight bytes; untold, libpng would look
  // for them in what follows.
  png_set_sig_bytes(png, 8);
  // A larger picture makes png_read_info raise an error, which keeps the buffer below at 8192 *
  // 8192 * 4 bytes (256 MiB) or less.
  png_set_user_limits(png, 8192, 8192);
  png_read_info(png, info);
  // Together these bring the PNG variants to four bytes a pixel: palettes and small greys expand,
  // 16-bit samples drop to 8, grey becomes RGB, and a picture without alpha gets an opaque one.
  // They must be set before png_read_update_info, and the buffer size relies on them.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  rows.resize(image.height);
  for (int y = 0; y < image.height; ++y) rows[y] = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out = std::move(image);
  return true;
}

}  // namespace brack
