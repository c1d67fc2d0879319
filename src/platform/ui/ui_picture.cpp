/*
 * Decodes PNG and JPEG pictures into top-down RGBA with libpng's simplified API and TurboJPEG. The
 * file loader picks the decoder by extension alone; its JPEG branch reads the whole file and hands
 * it to the same decoder that serves bytes already in memory. The size in the header is checked
 * before the pixel buffer is allocated, and the output is filled only once decoding has succeeded,
 * so a failed call leaves it as it was.
 */
#include "platform/ui/ui_picture.h"

#include <png.h>
#include <turbojpeg.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace brack {

namespace {

// Lowers only the string's side of the comparison, so the suffix must be passed in lower case:
// "A.JPG" matches ".jpg", but nothing matches ".JPG".
bool ends_with(const std::string& s, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

bool load_png(const std::string& file, PictureData& out, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng expects a zeroed struct with the version set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    error = file + ": not a readable PNG (" + image.message + ")";
    return false;
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxPictureSide ||
      image.height > kMaxPictureSide) {
    // The read has begun by now, so libpng holds state that this early exit must free; a finished
    // read frees it by itself.
    png_image_free(&image);
    error = file + ": picture size " + std::to_string(image.width) + "x" +
            std::to_string(image.height) + " is outside 1.." + std::to_string(kMaxPictureSide);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  // The format set above decides this size: four bytes a pixel, so 100x50 needs 20000 bytes.
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    error = file + ": PNG decoding failed (" + image.message + ")";
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba = std::move(pixels);
  return true;
}

bool load_jpeg(const std::string& file, PictureData& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    error = file + ": empty or unreadable JPEG";
    return false;
  }
  if (!decode_jpeg(bytes.data(), bytes.size(), kMaxPictureSide, out, error)) {
    error = file + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

bool decode_jpeg(const unsigned char* bytes, std::size_t size, int max_side, PictureData& out,
                 std::string& error) {
  if (size == 0) {
    error = "empty JPEG";
    return false;
  }
  tjhandle tj = tjInitDecompress();
  if (!tj) {
    error = "JPEG decoder unavailable";
    return false;
  }
  int w = 0, h = 0, sub = 0, colour = 0;
  bool ok = tjDecompressHeader3(tj, bytes, static_cast<unsigned long>(size), &w, &h, &sub, &colour) == 0;
  if (!ok) {
    error = std::string("not a readable JPEG (") + tjGetErrorStr2(tj) + ")";
  } else if (w <= 0 || h <= 0 || w > max_side || h > max_side) {
    // Checked before any pixel memory is taken: the header alone may claim
    // a picture far larger than the bytes that carry it.
    error = "picture size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." +
            std::to_string(max_side);
    ok = false;
  } else {
    PictureData picture;
    // Widened before multiplying, because the caller's max_side may allow a byte count beyond the
    // range of int.
    picture.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    // Pitch 0 means rows packed without gaps, which matches the buffer size above.
    ok = tjDecompress2(tj, bytes, static_cast<unsigned long>(size), picture.rgba.data(), w, 0, h,
                       TJPF_RGBA, 0) == 0;
    if (!ok) {
      error = std::string("JPEG decoding failed (") + tjGetErrorStr2(tj) + ")";
    } else {
      picture.width = w;
      picture.height = h;
      out = std::move(picture);
    }
  }
  // Success and failure both end here; the error texts were copied out before the handle goes.
  tjDestroy(tj);
  return ok;
}

bool load_picture_file(const std::string& file, PictureData& out, std::string& error) {
  if (ends_with(file, ".jpg") || ends_with(file, ".jpeg")) return load_jpeg(file, out, error);
  return load_png(file, out, error);
}

}  // namespace brack
