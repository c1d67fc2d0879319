// Text shaping: any UTF-8 (or not) through bidi runs and HarfBuzz.
#include "fuzz_common.h"
#include "platform/ui/text_shaper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static brack::TextShaper shaper("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const std::string_view utf8 = brack::fuzz::text(data, size);
  shaper.shape_uncached(utf8);
  shaper.shape_uncached(utf8, brack::TextDirection::right_to_left);
  brack::text_is_rtl(utf8);
  return 0;
}
