#include "audio/audio_pause1.h"

#include "core/game_manager1.h"
#include "core/stored_keys.h"
#include "platform/core/world.h"

namespace brack {

void AudioPause1::reflect(TypeBuilder<AudioPause1>& t) { t.field("isMusic", &AudioPause1::isMusic); }
BRACK_REGISTER(AudioPause1)

bool AudioPause1::flag() const {
  return isMusic ? GameManager1::isMusicMute : GameManager1::isSoundMute;
}

void AudioPause1::read_settings() {
  // Only the sound setting is read back here; the music flag is whatever the
  // menus or the level context last set. No store counts as nothing stored.
  GameManager1::isSoundMute = read_muted(world().prefs(), keys::Sound);
  if (AudioSource* s = game_object().get_component<AudioSource>()) s->set_mute(flag());
}

void AudioPause1::awake() { read_settings(); }
void AudioPause1::start() { read_settings(); }

void AudioPause1::update() {
  AudioSource* s = game_object().get_component<AudioSource>();
  if (s && s->mute != flag()) s->set_mute(flag());
}

}  // namespace brack
