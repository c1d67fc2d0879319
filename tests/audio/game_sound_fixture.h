// Worlds for the game's sound behaviours: tones of exact lengths as clips, an
// in-memory preference store, and a device that notes every voice started
// (clip and volume) while the null device keeps time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_test_content.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/pref_store.h"
#include "platform/test_world.h"

namespace brack::test {

struct StartedVoice {
  std::string clip;  // content path, "sounds/<name>"
  float volume = 0.0f;
  bool mute = false;
  double at = 0.0;  // device clock, seconds
  VoiceId voice = kNoVoice;
};

class RecordingAudioDevice final : public AudioDevice {
 public:
  explicit RecordingAudioDevice(std::vector<StartedVoice>& started);
  const char* name() const override { return "recording"; }
  bool is_null() const override { return true; }
  VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
  void stop(VoiceId voice) override { inner_->stop(voice); }
  void set_params(VoiceId voice, const VoiceParams& params) override {
    inner_->set_params(voice, params);
  }
  bool is_playing(VoiceId voice) const override { return inner_->is_playing(voice); }
  VoiceInfo info(VoiceId voice) const override { return inner_->info(voice); }
  int voice_count() const override { return inner_->voice_count(); }
  void set_paused(bool paused) override { inner_->set_paused(paused); }
  bool paused() const override { return inner_->paused(); }
  void update(float unscaled_dt) override;

 private:
  std::unique_ptr<AudioDevice> inner_;
  std::vector<StartedVoice>& started_;
  double clock_ = 0.0;
};

class GameSoundTest : public WorldTest {
 protected:
  // Frames of 1/8 s: exact in binary, so clip lengths land on frame edges.
  static constexpr float kDt = 0.125f;

  void SetUp() override;
  World& make_world();
  // An object with an AudioSource (nothing of its own to play) and, when
  // given, a tag.
  GameObject& speaker(const std::string& name, const std::string& tag = "");
  void frames(int n);
  void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }
  // Clips started so far, as "name@volume".
  std::vector<std::string> played() const;
  std::vector<std::string> played_names() const;
  void forget_played() { started.clear(); }

  SoundContent sounds;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<World> world;
  std::vector<StartedVoice> started;
};

SoundRef sound(const std::string& name);

}  // namespace brack::test
