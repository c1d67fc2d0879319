// The level's music: a calm track until the first alarm or explosion asks
// for the combat track.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class ingame_music : public Behaviour {
  BRACK_BEHAVIOUR(ingame_music)
 public:
  static void reflect(TypeBuilder<ingame_music>& t);

  SoundRef clip1;  // calm
  SoundRef clip2;  // combat

  void start() override;

  // 1 is the calm track, anything else the combat track; each request starts
  // the track over, also when it is the one already playing.
  void change_music(int i);

 private:
  AudioSource* source();
};

}  // namespace brack
