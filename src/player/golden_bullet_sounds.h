// The golden bullet's three sounds: the shot, the whistle of its flight and
// the hit. They follow the player's sound setting.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class AudioSource;

class golden_bullet_sounds : public Behaviour {
  BRACK_BEHAVIOUR(golden_bullet_sounds)
 public:
  static void reflect(TypeBuilder<golden_bullet_sounds>& t);

  SoundRef bullet_fire_sound;
  SoundRef bullet_moving_sound;
  SoundRef bullet_hit_sound;
  Ref<AudioSource> audio_player;

  void awake() override;

  void play_fire_sound();
  void play_moving_sound();
  void play_hit_sound();

 private:
  bool sound_allowed() const;
};

}  // namespace brack
