// The world's audio: owns the device, hands sources their clips, and moves
// the null device's clock on with unscaled time once a frame (sounds keep
// playing through slow motion and the pause menu, as on a phone). Focus loss
// pauses everything with set_paused.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/asset_ref.h"
#include "platform/core/service.h"

namespace brack {

class AudioSystem : public EngineService {
 public:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);

  // Adds the game's audio to `world`: the null device headless, otherwise
  // OpenAL on the named output (default when null) with the null fallback.
  static AudioSystem& install(World& world, const char* device_name = nullptr);

  void on_input(World& world) override;
  ~AudioSystem() override;
  // Sounds the content read so far names are handed to a background decoder
  // here, at load, so neither the load nor the first play in the middle of a
  // fight pays for decoding them (a play that comes before its clip is ready
  // waits for it, or decodes it itself when the decoder has not begun it).
  // Each decoded clip goes to the device in the next frame's input step,
  // which keeps its samples (OpenAL's copy) in place of ours.
  void on_creation_pass_complete(World& world) override;

  void set_paused(bool paused) { device_->set_paused(paused); }
  bool paused() const { return device_->paused(); }
  AudioDevice& device() const { return *device_; }

  // The decoded clip of a sound through the world's content; null (logged
  // once per path) when it has none.
  std::shared_ptr<const AudioClip> clip(World& world, const SoundRef& sound);

 private:
  struct Decoder;
  // Logs what the load says, hands its clip to the device and remembers
  // what the device gives back (or the failure) for `path`.
  std::shared_ptr<const AudioClip> keep(const std::string& path, ClipLoad load);
  // The null device keeps time and sounds nothing: its clips are lengths. A
  // device that sounds streams long clips from their files.
  ClipContent clip_content() const {
    return device_->is_null() ? ClipContent::length_only : ClipContent::pcm_or_stream;
  }

  std::unique_ptr<AudioDevice> device_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::unique_ptr<Decoder> decoder_;
  bool samples_released_ = false;  // the device took decoded samples since the decoder last gave memory back
  std::size_t named_queued_ = 0;  // how many of the content's named sounds went to the decoder
};

}  // namespace brack
