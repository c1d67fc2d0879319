// The world's audio: owns the device, hands sources their clips, and moves
// the null device's clock on with unscaled time once a frame (sounds keep
// playing through slow motion and the pause menu, as on a phone). Focus loss
// pauses everything with set_paused.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_device.h"
#include "platform/core/asset_ref.h"
#include "platform/core/service.h"

namespace brack {

struct AudioClip;

class AudioSystem : public EngineService {
 public:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);

  // Adds the game's audio to `world`: the null device headless, otherwise
  // OpenAL on the named output (default when null) with the null fallback.
  static AudioSystem& install(World& world, const char* device_name = nullptr);

  void on_input(World& world) override;
  // Sounds the content read so far names are decoded here, at load, so no
  // clip is decoded the first time it plays in the middle of a fight.
  void on_creation_pass_complete(World& world) override;

  void set_paused(bool paused) { device_->set_paused(paused); }
  bool paused() const { return device_->paused(); }
  AudioDevice& device() const { return *device_; }

  // The decoded clip of a sound through the world's content; null (logged
  // once per path) when it has none.
  std::shared_ptr<const AudioClip> clip(World& world, const SoundRef& sound);

 private:
  std::unique_ptr<AudioDevice> device_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::size_t named_decoded_ = 0;  // how many of the content's named sounds are in clips_
};

}  // namespace brack
