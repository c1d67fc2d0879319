/*
 * Lookups that answer with an empty SoundRef or a length of 0 instead of failing.
 */
#include "audio/sound_lists.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace brack {

SoundRef pick_random(const std::vector<SoundRef>& list) {
  // An empty list in a scene would otherwise index past the end.
  if (list.empty()) return {};
  // The upper bound is exclusive: three entries give index 0, 1 or 2.
  return list[static_cast<std::size_t>(random().range(0, static_cast<int>(list.size())))];
}

SoundRef entry_or_none(const std::vector<SoundRef>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  return list[static_cast<std::size_t>(index)];
}

float sound_length(World& world, const SoundRef& sound) {
  if (sound.empty()) return 0.0f;
  AudioSystem* audio = world.service<AudioSystem>();
  // No audio service counts as 0 seconds, just like a clip that is not available.
  if (!audio) return 0.0f;
  auto clip = audio->clip(world, sound);
  return clip ? clip->length() : 0.0f;
}

}  // namespace brack
