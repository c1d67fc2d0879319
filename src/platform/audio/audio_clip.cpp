#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>

#include "platform/assets/content_library.h"
#include "platform/core/log.h"

namespace brack {

namespace {
// Longer than any music track the game ships; a bigger file is a mistake, not
// something to decode into memory.
constexpr std::int64_t kMaxFrames = std::int64_t{48000} * 60 * 20;

struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

std::uint64_t little_endian(const std::string& bytes, std::size_t at, int size) {
  std::uint64_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// The two ends of an Ogg file, read from its head and its tail alone: an Ogg
// page is at most 65,307 bytes, so those hold the first page and the last.
struct OggEnds {
  bool ogg = false;         // the file starts with a page
  std::string head;         // the first page's bytes (and what follows)
  bool ends_whole = false;  // the last page is whole and marks the stream's end
  std::int64_t last_granule = 0;
};

OggEnds read_ogg_ends(const std::filesystem::path& file) {
  constexpr std::size_t kHeader = 27;
  constexpr std::size_t kMaxPage = kHeader + 255 + 255 * 255;
  constexpr unsigned char kEndOfStream = 0x04;
  OggEnds out;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return out;
  const auto end = static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg()));
  auto read_at = [&](std::size_t from, std::size_t count) {
    std::string bytes(count, '\0');
    in.seekg(static_cast<std::streamoff>(from));
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    in.clear();
    return bytes;
  };
  out.head = read_at(0, std::min(end, kMaxPage));
  out.ogg = out.head.compare(0, 4, "OggS") == 0;
  if (!out.ogg) return out;
  const std::size_t tail_from = end > kMaxPage ? end - kMaxPage : 0;
  const std::string tail = read_at(tail_from, end - tail_from);
  const std::size_t last = tail.rfind("OggS");
  if (tail.size() != end - tail_from || last == std::string::npos || last + kHeader > tail.size()) return out;
  const std::size_t segments = static_cast<unsigned char>(tail[last + 26]);
  if (last + kHeader + segments > tail.size()) return out;
  std::size_t body = 0;
  for (std::size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(tail[last + kHeader + i]);
  out.ends_whole = last + kHeader + segments + body == tail.size() &&
                   (static_cast<unsigned char>(tail[last + 5]) & kEndOfStream);
  out.last_granule = static_cast<std::int64_t>(little_endian(tail, last + 6, 8));
  return out;
}

// An Ogg stream ends with a whole page marked end-of-stream; a file cut
// short ends in a partial page or one without that mark.
bool ogg_cut_short(const std::filesystem::path& file) {
  const OggEnds ends = read_ogg_ends(file);
  return ends.ogg && !ends.ends_whole;
}

// The length of a whole Ogg Vorbis file from its pages alone: channels and
// rate from the identification header, frames from the granule position of
// the last page. Null when the file is not plainly that; the caller then
// asks libsndfile.
std::shared_ptr<AudioClip> ogg_vorbis_length(const std::filesystem::path& file) {
  constexpr std::size_t kHeader = 27;
  const OggEnds ends = read_ogg_ends(file);
  if (!ends.ogg || !ends.ends_whole || ends.head.size() < kHeader) return nullptr;
  const std::string& head = ends.head;
  const std::size_t ident = kHeader + static_cast<unsigned char>(head[26]);  // the first packet
  if (ident + 16 > head.size() || head[ident] != 1 || head.compare(ident + 1, 6, "vorbis") != 0) return nullptr;
  const int channels = static_cast<int>(static_cast<unsigned char>(head[ident + 11]));
  const auto rate = static_cast<std::int64_t>(little_endian(head, ident + 12, 4));
  const std::int64_t frames = ends.last_granule;
  if (channels < 1 || channels > 2 || rate <= 0 || rate > 384000 || frames <= 0 || frames > kMaxFrames) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->path = file.filename().string();
  clip->sample_rate = static_cast<int>(rate);
  clip->channels = channels;
  clip->frames = frames;
  return clip;
}

// `warning` is set (not logged) for a file that decoded only in part, so a
// decode on a worker thread can hand it back to be logged.
std::shared_ptr<AudioClip> decode(const std::filesystem::path& file, std::string& error,
                                  std::string& warning, ClipContent content) {
  if (content == ClipContent::length_only)
    if (auto clip = ogg_vorbis_length(file)) return clip;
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
  // A cut-short Ogg file reports a length its pages do not hold: read what
  // is there, block by block, and say it is truncated.
  const bool cut_short = ogg_cut_short(file);
  if (cut_short) info.frames = std::numeric_limits<sf_count_t>::max();
  if (info.frames <= 0) {
    error = file.string() + ": holds no samples";
    return nullptr;
  }
  if (info.frames > kMaxFrames && !cut_short) {
    error = file.string() + ": too long (" + std::to_string(info.frames / info.samplerate) +
            " s); sounds are at most 20 minutes";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = file.filename().string();
  clip->sample_rate = info.samplerate;
  clip->channels = info.channels;
  // A device that plays nothing needs only the length the header gives (a
  // cut-short file is read through, as its header's length is wrong), and
  // one that streams long clips their length and file.
  const bool streamed = content == ClipContent::pcm_or_stream &&
                        static_cast<double>(info.frames) >= kStreamedSeconds * info.samplerate;
  if ((content == ClipContent::length_only || streamed) && !cut_short) {
    clip->frames = info.frames;
    if (streamed) clip->stream_file = file;
    return clip;
  }
  sf_count_t got = 0;
  if (cut_short) {
    sf_seek(sf.get(), 0, SEEK_SET);
    constexpr sf_count_t kBlock = 4096;
    while (got < kMaxFrames) {
      clip->samples.resize(static_cast<std::size_t>(got + kBlock) * info.channels);
      const sf_count_t n = sf_readf_short(sf.get(), clip->samples.data() + got * info.channels, kBlock);
      if (n <= 0) break;
      got += n;
    }
  } else {
    clip->samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
    got = sf_readf_short(sf.get(), clip->samples.data(), info.frames);
  }
  if (got <= 0) {
    error = file.string() + (cut_short ? ": truncated, and no sound could be decoded from what is left"
                                       : ": cannot be decoded (" + std::string(sf_strerror(sf.get())) + ")");
    return nullptr;
  }
  // A truncated file decodes as far as it goes; the length follows what was
  // read, and the log says so once (the clip is cached).
  if (cut_short)
    warning = file.string() + ": truncated (the Ogg stream ends before its last page); " +
              std::to_string(got / info.samplerate) + "." +
              std::to_string(got % info.samplerate * 10 / info.samplerate) + " s decoded";
  else if (got < info.frames)
    warning = file.string() + ": truncated: " + std::to_string(got) + " of " +
              std::to_string(info.frames) + " samples decoded";
  clip->frames = got;
  clip->samples.resize(static_cast<std::size_t>(got) * info.channels);
  return clip;
}

// The cache shares a clip while something holds it and does not keep it
// alive: a device that copied the samples into its own buffers lets them go.
struct CachedClip {
  std::filesystem::file_time_type written;
  std::uintmax_t size = 0;
  std::weak_ptr<const AudioClip> clip;
};
}  // namespace

std::shared_ptr<const AudioClip> decode_audio_file(const std::filesystem::path& file,
                                                   std::string& error) {
  std::string warning;
  auto clip = decode(file, error, warning, ClipContent::pcm);
  if (!warning.empty()) log().warning(warning);
  return clip;
}

ClipLoad load_audio_file(const std::filesystem::path& file, const std::string& path, ClipContent content) {
  ClipLoad out;
  // Keyed by file, and checked against its size and time, so two libraries
  // over one folder share clips and a rewritten file is decoded again.
  static std::mutex mutex;
  static std::map<std::string, CachedClip, std::less<>> cache;
  const std::string key = file.lexically_normal().string() + (content == ClipContent::length_only     ? "#length"
                                                              : content == ClipContent::pcm_or_stream ? "#stream"
                                                                                                      : "");
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(file, ec);
  const auto size = std::filesystem::file_size(file, ec);
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(key);
        it != cache.end() && it->second.written == written && it->second.size == size) {
      out.clip = it->second.clip.lock();
      if (out.clip) return out;
    }
  }
  auto clip = decode(file, out.error, out.warning, content);
  if (!clip) return out;
  clip->path = path;
  std::shared_ptr<const AudioClip> shared = std::move(clip);
  std::lock_guard<std::mutex> lock(mutex);
  cache[key] = {written, size, shared};
  out.clip = std::move(shared);
  return out;
}

std::unique_ptr<ClipReader> ClipReader::open(const std::filesystem::path& file, std::string& error) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) {
    error = file.string() + ": not a readable sound file (" + sf_strerror(nullptr) + ")";
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
    sf_close(sf);
    error = file.string() + ": sounds must be mono or stereo with a sample rate";
    return nullptr;
  }
  std::unique_ptr<ClipReader> reader(new ClipReader);
  reader->file_ = sf;
  reader->channels_ = info.channels;
  reader->sample_rate_ = info.samplerate;
  return reader;
}

ClipReader::~ClipReader() {
  if (file_) sf_close(static_cast<SNDFILE*>(file_));
}

std::int64_t ClipReader::read(std::int16_t* out, std::int64_t frames, bool loop) {
  auto* sf = static_cast<SNDFILE*>(file_);
  std::int64_t got = 0;
  bool rewound = false;  // a file that gives nothing after a rewind is empty: no endless loop
  while (got < frames) {
    const sf_count_t n = sf_readf_short(sf, out + got * channels_, frames - got);
    if (n > 0) {
      got += n;
      rewound = false;
      continue;
    }
    if (!loop || rewound || sf_seek(sf, 0, SEEK_SET) < 0) break;
    rewound = true;
  }
  return got;
}

bool ClipReader::seek(std::int64_t frame) {
  return sf_seek(static_cast<SNDFILE*>(file_), frame, SEEK_SET) >= 0;
}

std::shared_ptr<const AudioClip> load_audio_clip(ContentLibrary& content, const std::string& path,
                                                 std::string& error, ClipContent what) {
  const std::filesystem::path file = content.resolve(AssetKind::sound, path);
  if (file.empty()) {
    error = "no sound file for \"" + path + "\" in " + content.root().string();
    return nullptr;
  }
  ClipLoad load = load_audio_file(file, path, what);
  // A truncated file's clip is cached, so the log says so once.
  if (!load.warning.empty()) log().warning(load.warning);
  if (!load.clip) error = std::move(load.error);
  return load.clip;
}

}  // namespace brack
