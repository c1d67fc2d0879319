// Pictures for widgets from content files (PNG or JPEG), decoded to RGBA.
#pragma once

#include <string>

#include "platform/ui/ui_geometry.h"

namespace brack {

// Larger pictures are refused: content is drawn for a phone screen.
inline constexpr int kMaxPictureSide = 4096;

// False with one line in `error` (file and problem).
bool load_picture_file(const std::string& file, PictureData& out, std::string& error);

}  // namespace brack
