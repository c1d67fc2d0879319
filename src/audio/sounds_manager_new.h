// The menu's background voice-overs: one line of a list every 5 seconds,
// the first picked at random, then in order round the list.
#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Sounds_Manager_NEW : public Behaviour {
  BRACK_BEHAVIOUR(Sounds_Manager_NEW)
 public:
  static void reflect(TypeBuilder<Sounds_Manager_NEW>& t);

  std::vector<SoundRef> BG_VoiceOvers;  // at least three lines
  Ref<AudioSource> m_audioSource;
  int counter = 1;

  void on_enable() override;
  void start() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  // A random opening line (never the first or last entry) and a loop behind it.
  void begin();
  Routine loop();
  void play_entry(int index);
};

}  // namespace brack
