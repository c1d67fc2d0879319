/*
 * Simulates playback with arithmetic alone: a voice is a map entry whose position moves with the
 * time passed to update. Being in the map is what playing means, so stopping a voice and reaching
 * its end both come down to erasing the entry. Nothing moves between updates, and while paused
 * update does nothing, so voices keep their place.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"

namespace brack {

namespace {

// Keeps each voice's place in its clip on the device clock, so a silent run
// reports the same is-playing answers a speaker would.
class NullAudioDevice final : public AudioDevice {
 public:
  const char* name() const override { return "null"; }
  bool is_null() const override { return true; }

  VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override {
    if (!clip) return kNoVoice;
    const VoiceId id = next_id_++;
    // When the 32-bit counter wraps it skips 0, which is reserved for no voice.
    if (next_id_ == kNoVoice) next_id_ = 1;
    Voice v;
    v.length = static_cast<double>(clip->length());
    v.params = params;
    v.clip = std::move(clip);
    // A clip with no length has nothing to sound, looping or not.
    if (v.length <= 0.0) return id;
    voices_.emplace(id, std::move(v));
    return id;
  }

  void stop(VoiceId voice) override { voices_.erase(voice); }

  void set_params(VoiceId voice, const VoiceParams& params) override {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
  }

  bool is_playing(VoiceId voice) const override { return voices_.count(voice) != 0; }

  VoiceInfo info(VoiceId voice) const override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return {};
    const Voice& v = it->second;
    // A negative volume is reported as silence, not as a negative gain.
    return {true, static_cast<float>(v.position),
            v.params.mute ? 0.0f : std::max(0.0f, v.params.volume)};
  }

  int voice_count() const override { return static_cast<int>(voices_.size()); }

  void set_paused(bool paused) override { paused_ = paused; }
  bool paused() const override { return paused_; }

  void update(float unscaled_dt) override {
    if (paused_ || unscaled_dt <= 0.0f) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
      Voice& v = it->second;
      // Playing backwards takes as long as playing forwards.
      v.position += static_cast<double>(unscaled_dt) * std::fabs(v.params.pitch);
      if (v.position >= v.length) {
        if (!v.params.loop) {
          it = voices_.erase(it);
          continue;
        }
        // The overshoot is kept so that a loop stays in time: at 1.9 s of a 2 s clip, a 0.1 s step
        // at pitch 2 reaches 2.1 and wraps to 0.1. fmod also copes with a step longer than the
        // whole clip.
        v.position = std::fmod(v.position, v.length);
      }
      ++it;
    }
  }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double length = 0.0;
    double position = 0.0;
    VoiceParams params;
  };
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_id_ = 1;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> make_null_audio_device() { return std::make_unique<NullAudioDevice>(); }

}  // namespace brack
