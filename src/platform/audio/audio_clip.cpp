#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <map>

#include "platform/assets/content_library.h"

namespace brack {

namespace {
// Longer than any music track the game ships; a bigger file is a mistake, not
// something to decode into memory.
constexpr std::int64_t kMaxFrames = std::int64_t{48000} * 60 * 20;

struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

std::shared_ptr<AudioClip> decode(const std::filesystem::path& file, std::string& error) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> sf(sf_open(file.c_str(), SFM_READ, &info));
  if (!sf) {
    error = file.string() + ": not a readable sound file (" + sf_strerror(nullptr) + ")";
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2) {
    error = file.string() + ": " + std::to_string(info.channels) +
            " channels; sounds must be mono or stereo";
    return nullptr;
  }
  if (info.samplerate <= 0) {
    error = file.string() + ": no sample rate";
    return nullptr;
  }
  if (info.frames <= 0) {
    error = file.string() + ": holds no samples";
    return nullptr;
  }
  if (info.frames > kMaxFrames) {
    error = file.string() + ": too long (" + std::to_string(info.frames / info.samplerate) +
            " s); sounds are at most 20 minutes";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = file.filename().string();
  clip->sample_rate = info.samplerate;
  clip->channels = info.channels;
  clip->samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
  const sf_count_t got = sf_readf_short(sf.get(), clip->samples.data(), info.frames);
  if (got <= 0) {
    error = file.string() + ": cannot be decoded (" + sf_strerror(sf.get()) + ")";
    return nullptr;
  }
  // A truncated file decodes as far as it goes; the length follows what was read.
  clip->frames = got;
  clip->samples.resize(static_cast<std::size_t>(got) * info.channels);
  return clip;
}

struct CachedClip {
  std::filesystem::file_time_type written;
  std::uintmax_t size = 0;
  std::shared_ptr<const AudioClip> clip;
};
}  // namespace

std::shared_ptr<const AudioClip> decode_audio_file(const std::filesystem::path& file,
                                                   std::string& error) {
  return decode(file, error);
}

std::shared_ptr<const AudioClip> load_audio_clip(ContentLibrary& content, const std::string& path,
                                                 std::string& error) {
  const std::filesystem::path file = content.resolve(AssetKind::sound, path);
  if (file.empty()) {
    error = "no sound file for \"" + path + "\" in " + content.root().string();
    return nullptr;
  }
  // Keyed by file, and checked against its size and time, so two libraries
  // over one folder share clips and a rewritten file is decoded again.
  static std::map<std::string, CachedClip, std::less<>> cache;
  const std::string key = file.lexically_normal().string();
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(file, ec);
  const auto size = std::filesystem::file_size(file, ec);
  if (auto it = cache.find(key);
      it != cache.end() && it->second.written == written && it->second.size == size)
    return it->second.clip;
  auto clip = decode(file, error);
  if (!clip) return nullptr;
  clip->path = path;
  std::shared_ptr<const AudioClip> shared = std::move(clip);
  cache[key] = {written, size, shared};
  return shared;
}

}  // namespace brack
