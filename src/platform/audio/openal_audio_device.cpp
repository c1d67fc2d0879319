/*
 * Plays voices through OpenAL, one source per voice, and falls back to the null device when no
 * output opens. Starting a voice uploads its clip to a buffer on first use, takes a source from
 * the free list or generates one, and records it under a new id. Finished sources stay in the
 * voice map until update or stop collects them and returns them to the free list for reuse. Public
 * calls that touch OpenAL first make this device's own context current, because the current
 * context is process-wide state.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/log.h"

namespace brack {

namespace {

// Between calls a source is either in voices_ or in free_sources_, and voices_ and params_ hold
// the same ids; info relies on that when it uses at().
class OpenAlAudioDevice final : public AudioDevice {
 public:
  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

  // Sources go before buffers, since OpenAL refuses to delete a buffer that is still attached to a
  // source. The context must stop being current before it is destroyed, and the device is closed
  // only after its context is gone.
  ~OpenAlAudioDevice() override {
    make_current();
    for (auto& [id, source] : voices_) {
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, 0);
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

  VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override {
    if (!clip || clip->frames <= 0) return kNoVoice;
    make_current();
    const ALuint buffer = buffer_for(clip);
    if (!buffer) return kNoVoice;
    const ALuint source = take_source();
    if (!source) return kNoVoice;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // The position is relative to the listener and at distance zero, so moving the listener would
    // not change how a voice sounds.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    // Sets gain, pitch and looping every time, since a reused source still carries those of its
    // last voice.
    apply(source, params);
    alSourcePlay(source);
    // A voice started during focus loss waits with the others.
    if (paused_) {
      alSourcePause(source);
      held_.push_back(source);
    }
    const VoiceId id = next_id_++;
    if (next_id_ == kNoVoice) next_id_ = 1;
    voices_.emplace(id, source);
    params_.emplace(id, params);
    return id;
  }

  void stop(VoiceId voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    make_current();
    release(it->second);
    voices_.erase(it);
    params_.erase(voice);
  }

  void set_params(VoiceId voice, const VoiceParams& params) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    make_current();
    apply(it->second, params);
    params_[voice] = params;
  }

  bool is_playing(VoiceId voice) const override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    make_current();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
  }

  VoiceInfo info(VoiceId voice) const override {
    if (!is_playing(voice)) return {};
    const ALuint source = voices_.at(voice);
    const VoiceParams& p = params_.at(voice);
    ALfloat offset = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &offset);
    return {true, offset, p.mute ? 0.0f : std::max(0.0f, p.volume)};
  }

  int voice_count() const override { return static_cast<int>(voices_.size()); }

  void set_paused(bool paused) override {
    if (paused == paused_) return;
    make_current();
    paused_ = paused;
    if (paused) {
      for (auto& [id, source] : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Only sources that are sounding are held; one that already finished would start again
        // from the beginning on resume.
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
  bool paused() const override { return paused_; }

  void update(float) override {
    if (voices_.empty()) return;
    make_current();
    for (auto it = voices_.begin(); it != voices_.end();) {
      ALint state = AL_STOPPED;
      alGetSourcei(it->second, AL_SOURCE_STATE, &state);
      // Held sources are in the paused state, not stopped, so they survive this sweep during focus
      // loss.
      if (state == AL_STOPPED) {
        release(it->second);
        params_.erase(it->first);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  // Several worlds (tests, tools) may each own a device; calls go to ours.
  void make_current() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  static void apply(ALuint source, const VoiceParams& p) {
    alSourcef(source, AL_GAIN, p.mute ? 0.0f : std::max(0.0f, p.volume));
    // OpenAL takes no negative pitch, so -1.5 plays forwards at 1.5 times the speed, and the voice
    // lasts as long as on the null device.
    alSourcef(source, AL_PITCH, std::fabs(p.pitch));
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  }

  ALuint buffer_for(const std::shared_ptr<const AudioClip>& clip) {
    // Keyed by the clip's address. The map entry shares ownership of the clip, so that address
    // cannot be reused by another clip while the entry exists.
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
    // Clears any earlier error, so the check below reports only on this upload.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: one second of stereo at 48000 Hz is 96000 samples, so 192000 bytes.
    alBufferData(buffer, format, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)),
                 clip->sample_rate);
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
      log().error("audio: cannot upload \"" + clip->path + "\" (OpenAL error " +
                  std::to_string(err) + ")");
      if (buffer) alDeleteBuffers(1, &buffer);
      return 0;
    }
    // The clip is kept alive as long as its buffer.
    buffers_.emplace(clip.get(), Buffer{clip, buffer});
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

  // Dropping the source from held_ matters: left there, it would be played on resume although its
  // voice is gone or it already serves another. Detaching the buffer lets that buffer be deleted
  // later.
  void release(ALuint source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    held_.erase(std::remove(held_.begin(), held_.end(), source), held_.end());
    free_sources_.push_back(source);
  }

  struct Buffer {
    std::shared_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };
  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::unordered_map<VoiceId, ALuint> voices_;
  std::unordered_map<VoiceId, VoiceParams> params_;
  std::vector<ALuint> free_sources_;
  std::vector<ALuint> held_;  // paused by set_paused(true)
  VoiceId next_id_ = 1;
  bool paused_ = false;
  bool warned_full_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> open_openal_device(const char* device_name, std::string& why) {
  ALCdevice* device = alcOpenDevice(device_name);
  if (!device) {
    why = std::string("OpenAL opened no output device") +
          (device_name ? std::string(" named \"") + device_name + "\"" : std::string());
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    why = "OpenAL could not create a context on \"" +
          std::string(alcGetString(device, ALC_DEVICE_SPECIFIER)) + "\"";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // The device and context belong to the new object from here; the failure paths above release
  // them themselves.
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
