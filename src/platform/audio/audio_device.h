// Where voices sound. A voice is one playing clip with its own volume, pitch,
// mute and loop; a source starts as many as it likes (its clip and one-shots).
// Two devices: OpenAL Soft, and a null device that keeps time exactly as a
// real one would but makes no noise (headless runs, tests, machines with no
// output). Voices play flat (no 3D placement): the game's sounds are all
// heard at the listener.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace brack {

struct AudioClip;

using VoiceId = std::uint32_t;  // 0 is no voice
constexpr VoiceId kNoVoice = 0;

struct VoiceParams {
  float volume = 1.0f;
  float pitch = 1.0f;  // playback speed; a voice lasts clip length / |pitch|
  bool mute = false;   // keeps playing (and keeps time), silently
  bool loop = false;
};

// What a device reports about a voice (tests and the state dump).
struct VoiceInfo {
  bool playing = false;
  float position = 0.0f;  // seconds into the clip
  float gain = 0.0f;      // what reaches the output: 0 while muted
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;
  virtual bool is_null() const = 0;

  // Takes a freshly decoded clip before anything plays it and gives back the
  // clip to keep and play. A device that copies the samples into buffers of
  // its own (OpenAL) gives back the clip without them, so a sound's samples
  // are held once; the null device keeps the clip as it is.
  virtual std::shared_ptr<const AudioClip> adopt(std::shared_ptr<const AudioClip> clip) { return clip; }

  // Starts `clip` from its beginning; kNoVoice when the device cannot.
  virtual VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void set_params(VoiceId voice, const VoiceParams& params) = 0;
  // True from play until the clip ends (never for a loop) or stop. Stays true
  // while the device is paused.
  virtual bool is_playing(VoiceId voice) const = 0;
  virtual VoiceInfo info(VoiceId voice) const = 0;
  virtual int voice_count() const = 0;

  // Focus loss: everything holds where it is until resumed.
  virtual void set_paused(bool paused) = 0;
  virtual bool paused() const = 0;
  // Once a frame with unscaled time: the null device's clock, finished voices
  // handed back.
  virtual void update(float unscaled_dt) = 0;
};

std::unique_ptr<AudioDevice> make_null_audio_device();

// OpenAL Soft on the named output (null for the system default). Null, with
// `why` set, when no output opens. A streamed clip is read from its file a
// few pieces ahead of what sounds, refilled on a thread of the device's own.
std::unique_ptr<AudioDevice> open_openal_device(const char* device_name, std::string& why);

// What the game uses: the null device headless; otherwise OpenAL, falling back
// to the null device (with one log line) when no output opens.
std::unique_ptr<AudioDevice> open_audio_device(bool headless, const char* device_name = nullptr);

}  // namespace brack
