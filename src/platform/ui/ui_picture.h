// Pictures for widgets from content files (PNG or JPEG), decoded to RGBA.
#pragma once

#include <cstddef>
#include <string>

#include "platform/ui/ui_geometry.h"

namespace brack {

// Larger pictures are refused: content is drawn for a phone screen.
inline constexpr int kMaxPictureSide = 4096;

// False with one line in `error` (file and problem).
bool load_picture_file(const std::string& file, PictureData& out, std::string& error);

// Decodes JPEG bytes (pictures from the network) to RGBA. A picture whose
// header claims a side above `max_side` is refused before it is decoded.
// False with the problem in `error`; `out` is untouched then.
bool decode_jpeg(const unsigned char* bytes, std::size_t size, int max_side, PictureData& out,
                 std::string& error);

}  // namespace brack
