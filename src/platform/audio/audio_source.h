// A sound source on a scene object: one clip of its own (play, stop, loop)
// plus any number of overlapping one-shots. It reports playing while its clip
// or any one-shot it started is still sounding. Volume, mute and pitch apply
// to everything it plays, also to what is already sounding; a muted source
// keeps playing (and keeps time) silently. Disabling or destroying it stops
// its sounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class AudioSystem;
struct AudioClip;

class AudioSource : public Behaviour {
  BRACK_BEHAVIOUR(AudioSource)
 public:
  static void reflect(TypeBuilder<AudioSource>& t);

  // Setup, as a scene sets it.
  SoundRef clip;
  float volume = 1.0f;
  bool mute = false;
  float pitch = 1.0f;
  bool loop = false;
  bool play_on_awake = true;  // plays `clip` whenever the source becomes enabled

  // Running state, refreshed after each frame's updates for the state dump.
  bool playing = false;
  int one_shots = 0;  // one-shots still sounding

  // Starts `clip` from the beginning (restarting it when it already plays);
  // one-shots carry on.
  void play();
  // Ends the clip and every one-shot.
  void stop();
  // Plays `sound` once over whatever sounds, at volume × volume_scale; the
  // source's loop flag does not apply.
  void play_one_shot(const SoundRef& sound, float volume_scale = 1.0f);
  bool is_playing() const;
  // Seconds `clip` lasts at pitch 1; 0 without a clip.
  float clip_length() const;

  void set_clip(const SoundRef& sound) { clip = sound; }
  void set_volume(float v);
  void set_mute(bool m);
  void set_pitch(float p);
  void set_loop(bool l);

  void on_enable() override;
  void late_update() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  struct OneShot {
    VoiceId voice = kNoVoice;
    float volume_scale = 1.0f;
  };
  AudioDevice* device() const;
  AudioSystem* system() const;
  VoiceParams main_params() const;
  VoiceParams one_shot_params(float volume_scale) const;
  void apply_params();
  void prune();
  void play_message() { play(); }
  void stop_message() { stop(); }
  void play_one_shot_message(const std::string& sound) { play_one_shot(SoundRef{sound}); }

  VoiceId voice_ = kNoVoice;
  std::vector<OneShot> one_shot_voices_;
  // What the voices were last given, so direct field writes reach them too.
  float applied_volume_ = 1.0f;
  bool applied_mute_ = false;
  float applied_pitch_ = 1.0f;
  bool applied_loop_ = false;
};

}  // namespace brack
