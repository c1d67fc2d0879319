/*
 * Finds, opens and caches font faces, handing out raw pointers to shapers that fonts_ owns.
 * default_font walks the candidate files once and then goes through font, so the default face
 * shares the cache with faces asked for by path. Failures are remembered as well as successes, so
 * a file that did not open is not tried again.
 */
#include "platform/ui/font_library.h"

#include <cstdlib>
#include <filesystem>

#include "platform/assets/content_library.h"
#include "platform/core/log.h"

namespace brack {

namespace fs = std::filesystem;

FontLibrary& FontLibrary::instance() {
  static FontLibrary library;
  return library;
}

std::vector<std::string> FontLibrary::default_font_candidates() {
  std::vector<std::string> out;
  if (const char* env = std::getenv("BRACK_FONT"); env && *env) out.emplace_back(env);
  out.push_back((ContentLibrary::default_root() / "fonts" / "DejaVuSans.ttf").string());
  out.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  out.emplace_back("/usr/share/fonts/TTF/DejaVuSans.ttf");
  out.emplace_back("/usr/share/fonts/dejavu/DejaVuSans.ttf");
  out.emplace_back("/usr/local/share/fonts/DejaVuSans.ttf");
  return out;
}

std::string FontLibrary::find_default_font_file() {
  // The error_code overload makes a path that cannot be examined count as absent instead of
  // throwing.
  std::error_code ec;
  for (const std::string& c : default_font_candidates())
    if (fs::is_regular_file(c, ec)) return c;
  return {};
}

TextShaper* FontLibrary::default_font() {
  if (!default_searched_) {
    default_searched_ = true;
    const std::string file = find_default_font_file();
    if (file.empty()) {
      std::string where;
      for (const std::string& c : default_font_candidates()) where += (where.empty() ? "" : ", ") + c;
      log().error("text: no font found (install fonts-dejavu-core or set BRACK_FONT); looked in " +
                  where);
    } else {
      default_ = font(file);
    }
  }
  return default_;
}

TextShaper* FontLibrary::font(const std::string& file) {
  if (auto it = fonts_.find(file); it != fonts_.end()) return it->second->ok() ? it->second.get() : nullptr;
  auto shaper = std::make_unique<TextShaper>(file);  // logs when the file does not open
  // Taken before the move below empties shaper; a face that failed to open is still stored, and
  // later calls get null from its entry.
  TextShaper* raw = shaper->ok() ? shaper.get() : nullptr;
  fonts_.emplace(file, std::move(shaper));
  return raw;
}

}  // namespace brack
