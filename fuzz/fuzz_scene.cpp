// Scenes and templates: any bytes give a checked file or one error line.
#include "fuzz_common.h"
#include "platform/assets/content_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static brack::ContentLibrary content(brack::ContentLibrary::default_root());
  std::string error;
  content.parse_scene_text(brack::fuzz::text(data, size), "fuzz", "scenes/fuzz.json", error);
  return 0;
}
