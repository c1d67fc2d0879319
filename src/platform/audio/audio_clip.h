// Sound clips: decoded once into 16-bit PCM, mono or stereo, and shared by
// every voice that plays them; or only a clip's length, when a device holds
// the samples itself or nothing sounds, or its length and file, for a long
// clip streamed as it plays. Content refers to them as sounds ("sounds/shot"
// is content/sounds/shot.ogg or .wav).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brack {

class ContentLibrary;

struct AudioClip {
  std::string path;  // content path, or the file name for clips read directly
  int sample_rate = 0;
  int channels = 0;                 // 1 or 2
  std::int64_t frames = 0;          // samples per channel
  std::vector<std::int16_t> samples;  // interleaved, frames * channels; empty for a length-only clip
  // Set for a long clip (music) that is read from its file as it plays
  // rather than held decoded; its samples stay empty.
  std::filesystem::path stream_file;

  // Seconds the clip lasts at pitch 1.
  float length() const {
    return sample_rate > 0 ? static_cast<float>(static_cast<double>(frames) / sample_rate) : 0.0f;
  }
};

// Decodes an OGG Vorbis or WAV file. Null with `error` set to one line naming
// the file and the problem.
std::shared_ptr<const AudioClip> decode_audio_file(const std::filesystem::path& file,
                                                   std::string& error);

// What a load reads: the samples, or (for a device that sounds nothing) only
// the length, which costs the header and no decoding; or the samples of a
// short sound and only the length and file of one lasting kStreamedSeconds or
// more, which is read a piece at a time as it plays.
enum class ClipContent { pcm, length_only, pcm_or_stream };
inline constexpr double kStreamedSeconds = 10.0;

// A sound file read a piece at a time from its start, as 16-bit samples:
// long clips are played so, a few pieces ahead of what sounds.
class ClipReader {
 public:
  // Null with `error` set when the file does not open as a sound.
  static std::unique_ptr<ClipReader> open(const std::filesystem::path& file, std::string& error);
  ~ClipReader();
  ClipReader(const ClipReader&) = delete;
  ClipReader& operator=(const ClipReader&) = delete;

  int channels() const { return channels_; }
  int sample_rate() const { return sample_rate_; }
  // Reads up to `frames` frames into `out` (room for frames * channels
  // samples). At the end of the file it carries on from the start when
  // `loop`, so it reads fewer only at the end of a clip that does not loop.
  std::int64_t read(std::int16_t* out, std::int64_t frames, bool loop);
  // Goes to frame `frame` of the file; false when the file cannot seek.
  bool seek(std::int64_t frame);

 private:
  ClipReader() = default;
  void* file_ = nullptr;  // SNDFILE
  int channels_ = 0;
  int sample_rate_ = 0;
};

// A resolved sound file decoded (or found in the cache of decoded files) for
// the content path `path`. Safe on any thread: nothing is logged; a file
// that decoded only in part gives its clip and a warning.
struct ClipLoad {
  std::shared_ptr<const AudioClip> clip;
  std::string error;    // set when there is no clip
  std::string warning;  // to be logged
};
ClipLoad load_audio_file(const std::filesystem::path& file, const std::string& path,
                         ClipContent content = ClipContent::pcm);

// A sound by content path, decoded once and cached per file; null with
// `error` set when there is no such sound or it cannot be decoded.
std::shared_ptr<const AudioClip> load_audio_clip(ContentLibrary& content, const std::string& path,
                                                 std::string& error, ClipContent what = ClipContent::pcm);

}  // namespace brack
