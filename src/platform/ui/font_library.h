// The fonts texts use, opened once per file and kept for the run. The default
// face is DejaVu Sans (it covers Latin and Arabic), found at run time: the
// BRACK_FONT variable, content/fonts/, then the system font folders.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/text_shaper.h"

namespace brack {

class FontLibrary {
 public:
  static FontLibrary& instance();

  // The default face; null (and one error line for the run) when no file is found.
  TextShaper* default_font();
  // A face by file; null (and one error line per file) when it does not open.
  TextShaper* font(const std::string& file);

  // Where the default face is looked for, in order.
  static std::vector<std::string> default_font_candidates();
  // The first candidate that exists, or empty.
  static std::string find_default_font_file();

 private:
  std::map<std::string, std::unique_ptr<TextShaper>, std::less<>> fonts_;
  bool default_searched_ = false;
  TextShaper* default_ = nullptr;
};

}  // namespace brack
