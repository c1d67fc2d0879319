// Keeps the sound source beside it muted or unmuted as the player's settings
// say: music sources follow the music flag, every other source the sound
// flag. Checked every frame, so a change on the settings screen is heard (or
// not) within a frame.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/type_registry.h"

namespace brack {

class AudioPause1 : public Behaviour {
  BRACK_BEHAVIOUR(AudioPause1)
 public:
  static void reflect(TypeBuilder<AudioPause1>& t);

  bool isMusic = false;

  void awake() override;
  void start() override;
  void update() override;

 private:
  bool flag() const;
  void read_settings();
};

}  // namespace brack
