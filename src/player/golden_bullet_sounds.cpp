/*
 * Plays the golden bullet's sounds through one AudioSource, checking the sound switches at each
 * request. Fire and hit are one-shots, while the moving sound becomes the source's clip, which
 * lets the hit stop it.
 */
#include "player/golden_bullet_sounds.h"

#include "core/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "player/bullet_manager.h"

namespace brack {

void golden_bullet_sounds::reflect(TypeBuilder<golden_bullet_sounds>& t) {
  t.field("bullet_fire_sound", &golden_bullet_sounds::bullet_fire_sound)
      .field("bullet_moving_sound", &golden_bullet_sounds::bullet_moving_sound)
      .field("bullet_hit_sound", &golden_bullet_sounds::bullet_hit_sound)
      .field("audio_player", &golden_bullet_sounds::audio_player)
      .message<&golden_bullet_sounds::play_fire_sound>("play_fire_sound")
      .message<&golden_bullet_sounds::play_moving_sound>("play_moving_sound")
      .message<&golden_bullet_sounds::play_hit_sound>("play_hit_sound");
}
BRACK_REGISTER(golden_bullet_sounds)

void golden_bullet_sounds::awake() {
  if (!audio_player) audio_player = Ref<AudioSource>(game_object().get_component<AudioSource>());
}

bool golden_bullet_sounds::sound_allowed() const {
  // The golden-bullet selector carries the game's own switch for these.
  for (const auto& o : world().all_objects()) {
    if (o->destroyed()) continue;
    // Searches the scene instead of calling Instance, which would create a manager when none is
    // placed. The first one found decides.
    if (const bullet_manager* selector = o->get_component<bullet_manager>()) {
      if (!selector->is_sound_on) return false;
      break;
    }
  }
  // With no manager in the scene, the player's saved sound setting decides alone.
  return !read_muted(world().prefs(), keys::Sound);
}

void golden_bullet_sounds::play_fire_sound() {
  if (AudioSource* src = audio_player.get(); src && sound_allowed() && bullet_fire_sound)
    src->play_one_shot(bullet_fire_sound);
}

void golden_bullet_sounds::play_moving_sound() {
  if (AudioSource* src = audio_player.get(); src && sound_allowed() && bullet_moving_sound) {
    src->set_clip(bullet_moving_sound);
    src->play();
  }
}

void golden_bullet_sounds::play_hit_sound() {
  AudioSource* src = audio_player.get();
  if (!src || !sound_allowed()) return;
  // Ends the moving sound before the hit starts, even when no hit clip is set.
  src->stop();
  if (bullet_hit_sound) src->play_one_shot(bullet_hit_sound);
}

}  // namespace brack
