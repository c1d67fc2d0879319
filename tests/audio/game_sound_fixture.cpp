/*
 * Builds the worlds the sound tests run in and the audio device that logs their voices. make_world
 * gives the device a reference to the fixture's list; the device notes a voice there as it starts
 * and leaves the playing to a null device, and the played functions turn the list into short
 * strings for comparison.
 */
#include "audio/game_sound_fixture.h"

#include <cstdio>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"

namespace brack::test {

RecordingAudioDevice::RecordingAudioDevice(std::vector<StartedVoice>& started)
    : inner_(make_null_audio_device()), started_(started) {}

VoiceId RecordingAudioDevice::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  if (!clip) return inner_->play(std::move(clip), params);
  // The path is copied before the clip is moved away, and the voice id is known only afterwards. A
  // null clip has already been passed on unrecorded.
  StartedVoice v{clip->path, params.volume, params.mute, clock_, kNoVoice};
  v.voice = inner_->play(std::move(clip), params);
  started_.push_back(v);
  return v.voice;
}

void RecordingAudioDevice::update(float unscaled_dt) {
  clock_ += unscaled_dt;
  inner_->update(unscaled_dt);
}

SoundRef sound(const std::string& name) { return SoundRef{"sounds/" + name}; }

void GameSoundTest::SetUp() {
  WorldTest::SetUp();
  prefs = PrefStore::open_in_memory();
}

World& GameSoundTest::make_world() {
  world = std::make_unique<World>(WorldOptions{true, &sounds.library(), prefs.get()});
  world->add_service(std::make_unique<AudioSystem>(std::make_unique<RecordingAudioDevice>(started)));
  return *world;
}

GameObject& GameSoundTest::speaker(const std::string& name, const std::string& tag) {
  GameObject& o = world->create_object(name);
  if (!tag.empty()) o.set_tag(tag);
  o.add_component<AudioSource>();
  return o;
}

void GameSoundTest::frames(int n) {
  for (int i = 0; i < n; ++i) world->frame(kDt);
}

std::vector<std::string> GameSoundTest::played() const {
  std::vector<std::string> out;
  for (const StartedVoice& v : started) {
    char volume[32];
    std::snprintf(volume, sizeof volume, "%g", static_cast<double>(v.volume));
    // "sounds/victory" at volume 1 becomes "victory@1", and 0.8f prints as 0.8 because %g keeps
    // six digits. A path without a slash stays whole, since npos + 1 is 0.
    out.push_back(v.clip.substr(v.clip.find('/') + 1) + "@" + volume);
  }
  return out;
}

std::vector<std::string> GameSoundTest::played_names() const {
  std::vector<std::string> out;
  for (const StartedVoice& v : started) out.push_back(v.clip.substr(v.clip.find('/') + 1));
  return out;
}

}  // namespace brack::test
