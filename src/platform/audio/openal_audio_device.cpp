#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/log.h"

namespace brack {

namespace {

// A streamed clip keeps this many pieces of this many frames queued on its
// source: about 1.5 s ahead at 22,050 Hz, refilled every kRefill.
constexpr int kStreamBuffers = 4;
constexpr std::int64_t kStreamFrames = 8192;
constexpr auto kRefill = std::chrono::milliseconds(20);

class OpenAlAudioDevice final : public AudioDevice {
 public:
  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    if (alcIsExtensionPresent(device_, "ALC_EXT_thread_local_context"))
      set_thread_context_ =
          reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(device_, "alcSetThreadContext"));
  }

  ~OpenAlAudioDevice() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    refill_wake_.notify_all();
    if (refiller_.joinable()) refiller_.join();
    make_current();
    for (auto& [id, source] : voices_) {
      release(id, source);
      free_sources_.push_back(source);
    }
    if (!free_sources_.empty())
      alDeleteSources(static_cast<ALsizei>(free_sources_.size()), free_sources_.data());
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  const char* name() const override { return "openal"; }
  bool is_null() const override { return false; }

  std::shared_ptr<const AudioClip> adopt(std::shared_ptr<const AudioClip> clip) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!clip || clip->samples.empty() || buffers_.count(clip.get())) return clip;
    make_current();
    const ALuint buffer = upload(*clip);
    if (!buffer) return clip;
    // OpenAL holds the samples now; the clip we keep is their length.
    auto bare = std::make_shared<AudioClip>();
    bare->path = clip->path;
    bare->sample_rate = clip->sample_rate;
    bare->channels = clip->channels;
    bare->frames = clip->frames;
    buffers_.emplace(bare.get(), Buffer{bare, buffer});
    return bare;
  }

  VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override {
    if (!clip || clip->frames <= 0) return kNoVoice;
    std::lock_guard<std::mutex> lock(mutex_);
    make_current();
    std::unique_ptr<Stream> stream;
    ALuint buffer = 0;
    if (!clip->stream_file.empty()) {
      stream = make_stream(*clip);
      if (!stream) return kNoVoice;
    } else {
      buffer = buffer_for(clip);
      if (!buffer) return kNoVoice;
    }
    const ALuint source = take_source();
    if (!source) {
      if (stream) alDeleteBuffers(kStreamBuffers, stream->buffers.data());
      return kNoVoice;
    }
    const VoiceId id = next_id_++;
    if (next_id_ == kNoVoice) next_id_ = 1;
    alSourcei(source, AL_BUFFER, 0);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (stream) {
      stream->loop = params.loop;
      streams_.emplace(id, std::move(stream));
    } else {
      alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    }
    apply(id, source, params);
    if (streams_.count(id)) {
      // The refill thread opens the file, queues the first pieces and starts
      // the source (not while paused), so the world's thread decodes nothing.
      wake_refills();
    } else {
      alSourcePlay(source);
      // A voice started during focus loss waits with the others.
      if (paused_) {
        alSourcePause(source);
        held_.push_back(source);
      }
    }
    voices_.emplace(id, source);
    params_.emplace(id, params);
    return id;
  }

  void stop(VoiceId voice) override {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    make_current();
    release(voice, it->second);
    free_sources_.push_back(it->second);
    voices_.erase(it);
    params_.erase(voice);
  }

  void set_params(VoiceId voice, const VoiceParams& params) override {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    make_current();
    apply(voice, it->second, params);
    params_[voice] = params;
  }

  bool is_playing(VoiceId voice) const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return playing(voice);
  }

  VoiceInfo info(VoiceId voice) const override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!playing(voice)) return {};
    const ALuint source = voices_.at(voice);
    const VoiceParams& p = params_.at(voice);
    const float gain = p.mute ? 0.0f : std::max(0.0f, p.volume);
    if (auto s = streams_.find(voice); s != streams_.end() && s->second->queued.size() + s->second->played > 0) {
      // A queue's offset counts from its oldest piece still queued.
      ALint offset = 0;
      alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
      const Stream& st = *s->second;
      const std::int64_t at = (st.played + offset) % std::max<std::int64_t>(1, st.frames);
      return {true, static_cast<float>(static_cast<double>(at) / st.sample_rate), gain};
    }
    ALfloat offset = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &offset);
    return {true, offset, gain};
  }

  int voice_count() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(voices_.size());
  }

  void set_paused(bool paused) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (paused == paused_) return;
    make_current();
    paused_ = paused;
    if (paused) {
      for (auto& [id, source] : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
          alSourcePause(source);
          held_.push_back(source);
        }
      }
    } else {
      for (ALuint source : held_) alSourcePlay(source);
      held_.clear();
    }
  }
  bool paused() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return paused_;
  }

  void update(float) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (voices_.empty()) return;
    make_current();
    if (!set_thread_context_) refill_all();
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (auto s = streams_.find(it->first); s != streams_.end() && !s->second->error.empty()) {
        log().error(s->second->error);
        s->second->error.clear();
      }
      if (!playing(it->first)) {
        release(it->first, it->second);
        free_sources_.push_back(it->second);
        params_.erase(it->first);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  // A long clip read from its file as it sounds, a few pieces ahead.
  struct Stream {
    std::filesystem::path file;
    std::string path;                      // the clip's content path, for the log
    std::unique_ptr<ClipReader> reader;    // opened by the first refill
    std::string error;                     // why it did not open, for the world's thread to log
    std::array<ALuint, kStreamBuffers> buffers{};
    std::vector<ALuint> free;             // pieces not queued
    std::deque<std::int64_t> queued;      // frames in each queued piece, oldest first
    std::int64_t played = 0;              // frames in the pieces already played
    std::int64_t frames = 0;              // the clip's length
    int sample_rate = 0;
    ALenum format = AL_FORMAT_MONO16;
    bool loop = false;
    bool ended = false;  // the file is read to its end and the clip does not loop
  };

  // Several worlds (tests, tools) may each own a device; calls go to ours.
  void make_current() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  // Under mutex_.
  bool playing(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    make_current();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    auto s = streams_.find(voice);
    if (s == streams_.end()) return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
    // A stream is over once it is read to its end (or its file did not open)
    // and nothing is left queued; one that ran dry before its end is started
    // again by the refill.
    const Stream& st = *s->second;
    if (st.ended && st.queued.empty()) return false;
    return state != AL_STOPPED || !st.ended;
  }

  void apply(VoiceId voice, ALuint source, const VoiceParams& p) {
    alSourcef(source, AL_GAIN, p.mute ? 0.0f : std::max(0.0f, p.volume));
    alSourcef(source, AL_PITCH, std::fabs(p.pitch));
    auto s = streams_.find(voice);
    if (s == streams_.end()) {
      alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
      return;
    }
    // A stream loops by reading its file again, never by looping its queue.
    alSourcei(source, AL_LOOPING, AL_FALSE);
    Stream& st = *s->second;
    if (p.loop && !st.loop) st.ended = false;
    if (!p.loop && st.loop) end_with_this_lap(st, source);
    st.loop = p.loop;
  }

  // A looping stream is read ahead of what plays, often into its next lap.
  // When it stops looping, what is queued past the end of the lap playing
  // now must not sound: the queue is dropped and read again from where it
  // plays, up to the file's end (the refill thread queues and starts it).
  void end_with_this_lap(Stream& s, ALuint source) {
    if (!s.reader || s.queued.empty() || s.frames <= 0) return;
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    const std::int64_t now = s.played + offset;
    std::int64_t read = s.played;
    for (const std::int64_t piece : s.queued) read += piece;
    if (read <= (now / s.frames + 1) * s.frames || !s.reader->seek(now % s.frames)) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);  // every piece off the queue
    s.free.assign(s.buffers.rbegin(), s.buffers.rend());
    s.queued.clear();
    s.played = now;
    s.ended = false;
    wake_refills();
  }

  std::unique_ptr<Stream> make_stream(const AudioClip& clip) {
    auto stream = std::make_unique<Stream>();
    stream->file = clip.stream_file;
    stream->path = clip.path;
    stream->frames = clip.frames;
    alGetError();
    alGenBuffers(kStreamBuffers, stream->buffers.data());
    if (alGetError() != AL_NO_ERROR) {
      log().error("audio: no OpenAL buffers to stream \"" + clip.path + "\"");
      return nullptr;
    }
    stream->free.assign(stream->buffers.rbegin(), stream->buffers.rend());
    return stream;
  }

  // Takes back the pieces the source has played and queues up to `most`
  // fresh ones; a source that ran dry is started again. Under mutex_, with
  // this thread's context current.
  void refill(Stream& s, ALuint source, int most) {
    if (!s.reader) {
      if (s.ended) return;
      std::string error;
      s.reader = ClipReader::open(s.file, error);
      if (!s.reader) {
        s.error = "audio: cannot stream \"" + s.path + "\": " + error;
        s.ended = true;  // the voice ends at the next update, which logs why
        return;
      }
      s.sample_rate = s.reader->sample_rate();
      s.format = s.reader->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    }
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !s.queued.empty(); --processed) {
      ALuint done = 0;
      alSourceUnqueueBuffers(source, 1, &done);
      s.played += s.queued.front();
      s.queued.pop_front();
      s.free.push_back(done);
    }
    const int channels = s.format == AL_FORMAT_STEREO16 ? 2 : 1;
    scratch_.resize(static_cast<std::size_t>(kStreamFrames) * channels);
    for (int n = 0; n < most && !s.free.empty() && !s.ended; ++n) {
      const std::int64_t got = s.reader->read(scratch_.data(), kStreamFrames, s.loop);
      if (got < kStreamFrames && !s.loop) s.ended = true;
      if (got <= 0) break;
      const ALuint buffer = s.free.back();
      s.free.pop_back();
      alBufferData(buffer, s.format, scratch_.data(), static_cast<ALsizei>(got * channels * sizeof(std::int16_t)),
                   s.sample_rate);
      alSourceQueueBuffers(source, 1, &buffer);
      s.queued.push_back(got);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A new stream's source, or one that ran dry before its end, starts.
    if ((state == AL_STOPPED || state == AL_INITIAL) && !s.queued.empty() && !paused_) alSourcePlay(source);
  }

  // Under mutex_: the refill thread (started with the first stream) looks now.
  void wake_refills() {
    refill_now_ = true;
    refill_wake_.notify_all();
    if (refiller_.joinable()) return;
    refiller_ = std::thread([this] {
      if (set_thread_context_) set_thread_context_(context_);
      std::unique_lock<std::mutex> lock(mutex_);
      while (!stopping_) {
        // Without a context of its own the thread would call into whichever
        // context another device made current; the world's thread refills then.
        refill_now_ = false;
        if (set_thread_context_) refill_all();
        refill_wake_.wait_for(lock, kRefill, [this] { return stopping_ || refill_now_; });
      }
      if (set_thread_context_) set_thread_context_(nullptr);
    });
  }

  void refill_all() {
    for (auto& [id, stream] : streams_)
      if (auto v = voices_.find(id); v != voices_.end()) refill(*stream, v->second, kStreamBuffers);
  }

  ALuint buffer_for(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
    // A clip adopted by another device has no samples to give this one.
    if (clip->samples.empty()) return 0;
    const ALuint buffer = upload(*clip);
    // The clip is kept alive as long as its buffer.
    if (buffer) buffers_.emplace(clip.get(), Buffer{clip, buffer});
    return buffer;
  }

  // A new buffer holding a copy of the clip's samples; 0 (logged) when OpenAL refuses them.
  static ALuint upload(const AudioClip& clip) {
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sample_rate);
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
      log().error("audio: cannot upload \"" + clip.path + "\" (OpenAL error " + std::to_string(err) + ")");
      if (buffer) alDeleteBuffers(1, &buffer);
      return 0;
    }
    return buffer;
  }

  ALuint take_source() {
    if (!free_sources_.empty()) {
      const ALuint s = free_sources_.back();
      free_sources_.pop_back();
      return s;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || !source) {
      if (!warned_full_) log().warning("audio: out of OpenAL sources; a sound was dropped");
      warned_full_ = true;
      return 0;
    }
    return source;
  }

  // Stops a voice's source and frees what it held; the source itself is the caller's.
  void release(VoiceId voice, ALuint source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    held_.erase(std::remove(held_.begin(), held_.end(), source), held_.end());
    if (auto s = streams_.find(voice); s != streams_.end()) {
      alDeleteBuffers(kStreamBuffers, s->second->buffers.data());
      streams_.erase(s);
    }
  }

  struct Buffer {
    std::shared_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };
  ALCdevice* device_;
  ALCcontext* context_;
  PFNALCSETTHREADCONTEXTPROC set_thread_context_ = nullptr;
  // Guards everything below: the refill thread reads and queues streams.
  mutable std::mutex mutex_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::unordered_map<VoiceId, ALuint> voices_;
  std::unordered_map<VoiceId, VoiceParams> params_;
  std::unordered_map<VoiceId, std::unique_ptr<Stream>> streams_;
  std::vector<std::int16_t> scratch_;
  std::vector<ALuint> free_sources_;
  std::vector<ALuint> held_;  // paused by set_paused(true)
  VoiceId next_id_ = 1;
  bool paused_ = false;
  bool warned_full_ = false;
  bool stopping_ = false;
  bool refill_now_ = false;  // a stream was started since the refill thread last looked
  std::condition_variable refill_wake_;
  std::thread refiller_;
};

}  // namespace

std::unique_ptr<AudioDevice> open_openal_device(const char* device_name, std::string& why) {
  ALCdevice* device = alcOpenDevice(device_name);
  if (!device) {
    why = std::string("OpenAL opened no output device") +
          (device_name ? std::string(" named \"") + device_name + "\"" : std::string());
    return nullptr;
  }
  // The game has no effects: no sends to them, which saves each of the
  // voices OpenAL keeps ready their filters.
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    why = "OpenAL could not create a context on \"" +
          std::string(alcGetString(device, ALC_DEVICE_SPECIFIER)) + "\"";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlAudioDevice>(device, context);
}

std::unique_ptr<AudioDevice> open_audio_device(bool headless, const char* device_name) {
  if (headless) return make_null_audio_device();
  std::string why;
  if (auto device = open_openal_device(device_name, why)) return device;
  log().info("audio: " + why + "; playing silently");
  return make_null_audio_device();
}

}  // namespace brack
