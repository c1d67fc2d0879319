/*
 * Plays the click and coin sounds of the interface in answer to named messages. The work is in
 * play_interface_sound, a free function that takes the owning behaviour, so other behaviours can
 * play through their own AudioSource under the same rules.
 */
#include "audio/play_fx.h"

#include "core/game_manager1.h"
#include "platform/core/log.h"

namespace brack {

void play_fx::reflect(TypeBuilder<play_fx>& t) {
  t.field("click_sound", &play_fx::click_sound)
      .field("click2_sound", &play_fx::click2_sound)
      .field("coin_sound", &play_fx::coin_sound)
      .message<&play_fx::play_click_sound>("play_click_sound")
      .message<&play_fx::Click>("Click")
      .message<&play_fx::Click2>("Click2")
      .message<&play_fx::Coin>("Coin");
}
BRACK_REGISTER(play_fx)

void play_interface_sound(Behaviour& owner, const SoundRef& clip, float volume) {
  // Tested before the lookup, so a muted game or an unset clip does not log a missing AudioSource.
  if (GameManager1::isSoundMute || clip.empty()) return;
  AudioSource* s = owner.game_object().get_component<AudioSource>();
  if (!s) {
    log().warning(owner.type().name + ": \"" + owner.game_object().path() + "\" has no AudioSource");
    return;
  }
  s->play_one_shot(clip, volume);
}

void play_fx::cue(const SoundRef& clip, float volume) { play_interface_sound(*this, clip, volume); }

void play_fx::play_click_sound() { cue(click_sound, 1.0f); }
void play_fx::Click() { cue(click_sound, 1.0f); }
void play_fx::Click2() { cue(click2_sound, 1.0f); }
void play_fx::Coin() { cue(coin_sound, 1.0f); }

}  // namespace brack
