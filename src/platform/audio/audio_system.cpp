/*
 * Turns sound paths into decoded clips and drives the device's clock. A path is looked up in this
 * system's map first and loaded through the content library only on a miss; sources ask for clips
 * here when they play, and the creation pass fills the map ahead of them.
 */
#include "platform/audio/audio_system.h"

#include "platform/assets/content_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

// A null argument becomes the null device, so device_ can be dereferenced without a check.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : make_null_audio_device()) {}

AudioSystem& AudioSystem::install(World& world, const char* device_name) {
  return *world.add_service(
      std::make_unique<AudioSystem>(open_audio_device(world.headless(), device_name)));
}

void AudioSystem::on_input(World& world) { device_->update(world.time().unscaled_delta_time); }

void AudioSystem::on_creation_pass_complete(World& world) {
  ContentLibrary* content = world.content();
  if (!content) return;
  const std::vector<std::string>& named = content->sounds_named();
  // The counter carries over between passes, so names already handled are skipped.
  for (; named_decoded_ < named.size(); ++named_decoded_) clip(world, SoundRef{named[named_decoded_]});
}

std::shared_ptr<const AudioClip> AudioSystem::clip(World& world, const SoundRef& sound) {
  if (sound.empty()) return nullptr;
  if (auto it = clips_.find(sound.path); it != clips_.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  if (ContentLibrary* content = world.content()) {
    std::string error;
    clip = load_audio_clip(*content, sound.path, error);
    if (!clip) log().error("audio: " + error);
  } else {
    log().error("audio: no content library to load \"" + sound.path + "\"");
  }
  // A failure is remembered too, so a broken sound is reported once, not per shot.
  clips_.emplace(sound.path, clip);
  return clip;
}

}  // namespace brack
