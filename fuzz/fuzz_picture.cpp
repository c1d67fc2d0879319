// Pictures (PNG and JPEG, as widgets and the network hand them over).
#include "fuzz_common.h"
#include "platform/ui/ui_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool jpeg = size >= 2 && data[0] == 0xff && data[1] == 0xd8;
  const std::string file = brack::fuzz::as_file(data, size, jpeg ? ".jpg" : ".png");
  brack::PictureData picture;
  std::string error;
  brack::load_picture_file(file, picture, error);
  return 0;
}
