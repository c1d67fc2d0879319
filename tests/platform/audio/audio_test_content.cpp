/*
 * Creates a uniquely named temporary folder with a content library on it, fills it with generated
 * tones or raw bytes on request, and deletes it all on destruction.
 */
#include "platform/audio/audio_test_content.h"

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace brack::test {

namespace fs = std::filesystem;

SoundContent::SoundContent() {
  // mkdtemp overwrites the X's in place, so it needs a writable string, which then holds the real
  // folder name.
  std::string pattern = (fs::temp_directory_path() / "brack_sounds_XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  fs::create_directories(root_ / "sounds");
  library_ = std::make_unique<ContentLibrary>(root_);
}

SoundContent::~SoundContent() {
  // With an error_code, remove_all reports a failure there instead of throwing out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

fs::path SoundContent::tone(const std::string& name, double seconds, const std::string& ext,
                            int channels, int rate) {
  const fs::path file = root_ / "sounds" / (name + "." + ext);
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = ext == "ogg" ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!sf) throw std::runtime_error(std::string("cannot write test sound: ") + sf_strerror(nullptr));
  // Rounded, so a product just under a whole number does not lose a frame: 0.5 s at 8000 Hz is
  // 4000.
  const auto frames = static_cast<sf_count_t>(std::llround(seconds * rate));
  // Samples are interleaved, one per channel for each frame.
  std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
  for (sf_count_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[static_cast<std::size_t>(i) * channels + c] =
          0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / rate));
  sf_writef_float(sf, samples.data(), frames);
  // Closing completes the file, so it must happen before the path is handed out for reading.
  sf_close(sf);
  return file;
}

fs::path SoundContent::raw(const std::string& file, const std::string& bytes) {
  const fs::path path = root_ / "sounds" / file;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace brack::test
