// Sounds (OGG Vorbis and WAV).
#include "fuzz_common.h"
#include "platform/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool wav = size >= 4 && std::string_view(reinterpret_cast<const char*>(data), 4) == "RIFF";
  const std::string file = brack::fuzz::as_file(data, size, wav ? ".wav" : ".ogg");
  std::string error;
  brack::decode_audio_file(file, error);
  // The silent device's read: the length from the pages alone.
  brack::load_audio_file(file, "fuzz", brack::ClipContent::length_only);
  return 0;
}
