/*
 * Plays one main voice and a list of overlapping one-shot voices for a scene object, on the device
 * that the world's AudioSystem owns. The public fields hold what the sounds should be like, the
 * applied_ copies hold what the voices were last given, and late_update compares the two so that a
 * plain field write also reaches sounding voices. The same pass drops voices the device reports
 * finished and refreshes playing and one_shots. Without an AudioSystem no voice is started, and
 * the queries answer false or zero.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("mute", &AudioSource::mute)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("play_on_awake", &AudioSource::play_on_awake)
      .field("playing", &AudioSource::playing)
      .field("one_shots", &AudioSource::one_shots)
      .message<&AudioSource::play_message>("play")
      .message<&AudioSource::stop_message>("stop")
      .message<&AudioSource::play_one_shot_message>("play_one_shot");
}
BRACK_REGISTER(AudioSource)

AudioSystem* AudioSource::system() const {
  AudioSystem* s = world().service<AudioSystem>();
  if (!s) {
    // Static, so one warning covers every source in the process rather than one for each source
    // and call.
    static bool warned = false;
    if (!warned) log().warning("audio: the world has no AudioSystem; sound sources stay silent");
    warned = true;
  }
  return s;
}

AudioDevice* AudioSource::device() const {
  AudioSystem* s = system();
  return s ? &s->device() : nullptr;
}

VoiceParams AudioSource::main_params() const { return {volume, pitch, mute, loop}; }

VoiceParams AudioSource::one_shot_params(float volume_scale) const {
  // Volume 0.5 with a scale of 0.5 gives 0.25; looping is forced off so that a one-shot ends by
  // itself.
  return {volume * volume_scale, pitch, mute, false};
}

void AudioSource::play() {
  AudioSystem* s = system();
  if (!s) return;
  // The old voice has to be stopped before its id is dropped, or it would sound on with nothing
  // left to stop it. If the clip then fails to load, the source is left without a main voice.
  if (voice_ != kNoVoice) s->device().stop(voice_);
  voice_ = kNoVoice;
  if (auto c = s->clip(world(), clip)) voice_ = s->device().play(std::move(c), main_params());
  apply_params();
  playing = is_playing();
}

void AudioSource::stop() {
  if (AudioDevice* d = device()) {
    if (voice_ != kNoVoice) d->stop(voice_);
    for (const OneShot& o : one_shot_voices_) d->stop(o.voice);
  }
  voice_ = kNoVoice;
  one_shot_voices_.clear();
  playing = false;
  one_shots = 0;
}

void AudioSource::play_one_shot(const SoundRef& sound, float volume_scale) {
  AudioSystem* s = system();
  if (!s) return;
  auto c = s->clip(world(), sound);
  if (!c) return;
  prune();
  const VoiceId v = s->device().play(std::move(c), one_shot_params(volume_scale));
  // The null device hands back an id for a clip of no length without keeping a voice, so an id
  // alone does not prove that something sounds.
  if (v != kNoVoice && s->device().is_playing(v)) one_shot_voices_.push_back({v, volume_scale});
  apply_params();
  one_shots = static_cast<int>(one_shot_voices_.size());
  playing = is_playing();
}

bool AudioSource::is_playing() const {
  const AudioDevice* d = device();
  if (!d) return false;
  if (voice_ != kNoVoice && d->is_playing(voice_)) return true;
  return std::any_of(one_shot_voices_.begin(), one_shot_voices_.end(),
                     [d](const OneShot& o) { return d->is_playing(o.voice); });
}

float AudioSource::clip_length() const {
  if (clip.empty()) return 0.0f;
  AudioSystem* s = system();
  if (!s) return 0.0f;
  auto c = s->clip(world(), clip);
  return c ? c->length() : 0.0f;
}

void AudioSource::set_volume(float v) {
  volume = v;
  apply_params();
}
void AudioSource::set_mute(bool m) {
  mute = m;
  apply_params();
}
void AudioSource::set_pitch(float p) {
  pitch = p;
  apply_params();
}
void AudioSource::set_loop(bool l) {
  loop = l;
  apply_params();
}

void AudioSource::apply_params() {
  applied_volume_ = volume;
  applied_mute_ = mute;
  applied_pitch_ = pitch;
  applied_loop_ = loop;
  AudioDevice* d = device();
  if (!d) return;
  if (voice_ != kNoVoice) d->set_params(voice_, main_params());
  for (const OneShot& o : one_shot_voices_) d->set_params(o.voice, one_shot_params(o.volume_scale));
}

// Paused voices still count as playing on the device, so focus loss does not make the source
// forget them.
void AudioSource::prune() {
  AudioDevice* d = device();
  if (!d) return;
  if (voice_ != kNoVoice && !d->is_playing(voice_)) voice_ = kNoVoice;
  std::erase_if(one_shot_voices_, [d](const OneShot& o) { return !d->is_playing(o.voice); });
}

void AudioSource::on_enable() {
  if (play_on_awake && !clip.empty()) play();
}

void AudioSource::late_update() {
  if (voice_ == kNoVoice && one_shot_voices_.empty()) {
    playing = false;
    one_shots = 0;
    return;
  }
  if (volume != applied_volume_ || mute != applied_mute_ || pitch != applied_pitch_ ||
      loop != applied_loop_)
    apply_params();
  prune();
  one_shots = static_cast<int>(one_shot_voices_.size());
  playing = voice_ != kNoVoice || !one_shot_voices_.empty();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::on_destroy() { stop(); }

}  // namespace brack
