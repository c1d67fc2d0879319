/*
 * Starts the level's music on the AudioSource beside it and swaps the track when a change_music
 * message arrives.
 */
#include "audio/ingame_music.h"

#include "platform/core/log.h"

namespace brack {

void ingame_music::reflect(TypeBuilder<ingame_music>& t) {
  t.field("clip1", &ingame_music::clip1)
      .field("clip2", &ingame_music::clip2)
      .message<&ingame_music::change_music>("change_music");
}
BRACK_REGISTER(ingame_music)

AudioSource* ingame_music::source() {
  // Looked up on each call, so a missing AudioSource logs a warning each time and the caller does
  // nothing.
  AudioSource* s = game_object().get_component<AudioSource>();
  if (!s) log().warning("ingame_music: \"" + game_object().path() + "\" has no AudioSource");
  return s;
}

void ingame_music::start() {
  if (AudioSource* s = source()) s->play();
}

void ingame_music::change_music(int i) {
  AudioSource* s = source();
  if (!s) return;
  s->stop();
  s->set_clip(i == 1 ? clip1 : clip2);
  s->play();
}

}  // namespace brack
