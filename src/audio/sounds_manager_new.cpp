#include "audio/sounds_manager_new.h"

#include <string>

#include "audio/sound_lists.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace brack {

void Sounds_Manager_NEW::reflect(TypeBuilder<Sounds_Manager_NEW>& t) {
  t.field("BG_VoiceOvers", &Sounds_Manager_NEW::BG_VoiceOvers)
      .field("m_audioSource", &Sounds_Manager_NEW::m_audioSource)
      .field("counter", &Sounds_Manager_NEW::counter);
}
BRACK_REGISTER(Sounds_Manager_NEW)

// Enabling and the first frame each open a loop; on the first activation both
// happen, so two loops share the counter from then on.
void Sounds_Manager_NEW::on_enable() { begin(); }
void Sounds_Manager_NEW::start() { begin(); }

void Sounds_Manager_NEW::on_disable() { stop_all_routines(); }
void Sounds_Manager_NEW::on_destroy() { stop_all_routines(); }

void Sounds_Manager_NEW::begin() {
  m_audioSource = game_object().get_component<AudioSource>();
  const int length = static_cast<int>(BG_VoiceOvers.size());
  if (length < 3)
    log().warning("Sounds_Manager_NEW: BG_VoiceOvers has " + std::to_string(length) +
                  " lines, needs at least 3");
  play_entry(random().range(1, length - 1));
  start_routine(loop());
}

Routine Sounds_Manager_NEW::loop() {
  co_await wait_seconds(5.0f);
  // The last entry is never reached: the counter wraps one short of it.
  if (counter + 1 == static_cast<int>(BG_VoiceOvers.size())) counter = 0;
  play_entry(counter);
  ++counter;
  start_routine(loop());
}

void Sounds_Manager_NEW::play_entry(int index) {
  const SoundRef clip = entry_or_none(BG_VoiceOvers, index);
  if (m_audioSource && !clip.empty()) m_audioSource->play_one_shot(clip, 1.0f);
}

}  // namespace brack
