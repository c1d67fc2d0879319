// Interface sounds on the level's main camera: buttons send their cue names
// to the camera, which plays them on its own sound source.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class play_fx : public Behaviour {
  BRACK_BEHAVIOUR(play_fx)
 public:
  static void reflect(TypeBuilder<play_fx>& t);

  SoundRef click_sound;
  SoundRef click2_sound;
  SoundRef coin_sound;

  void play_click_sound();
  void Click();
  void Click2();
  void Coin();

 private:
  void cue(const SoundRef& clip, float volume);
};

// Plays `clip` once on the behaviour's own source unless sound is muted; the
// shared rule of every interface sound.
void play_interface_sound(Behaviour& owner, const SoundRef& clip, float volume);

}  // namespace brack
