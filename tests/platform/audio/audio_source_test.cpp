#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/audio/audio_test_content.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack::test {
namespace {

// Frames of 1/8 s: exact in binary, so lengths land on frame boundaries.
constexpr float kStep = 0.125f;

class AudioSourceTest : public ::testing::Test {
 protected:
  // The tones are on disk before the world gets the library. WorldOptions takes a plain pointer to
  // it, so `sounds` keeps ownership.
  AudioSourceTest() {
    sounds.tone("one", 1.0);
    sounds.tone("half", 0.5);
    sounds.tone("two", 2.0);
    WorldOptions o;
    o.content = &sounds.library();
    world = std::make_unique<World>(o);
    audio = &AudioSystem::install(*world);
  }

  AudioSource& source(const char* clip = "", bool loop = false, float pitch = 1.0f) {
    GameObject& obj = world->create_object("Speaker");
    AudioSource* s = obj.add_component<AudioSource>();
    s->clip = SoundRef{clip};
    s->loop = loop;
    s->pitch = pitch;
    return *s;
  }
  // Frames run until the source falls silent (at most `limit`).
  int frames_until_silent(AudioSource& s, int limit = 1000) {
    for (int n = 1; n <= limit; ++n) {
      world->frame(kStep);
      if (!s.is_playing()) return n;
    }
    return -1;
  }

  // Declared before `world` because members are destroyed in reverse order: the world goes first,
  // while the library it points to still exists.
  SoundContent sounds;
  std::unique_ptr<World> world;
  AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, HeadlessUsesTheNullDevice) { EXPECT_TRUE(audio->device().is_null()); }

struct Timing {
  const char* clip;
  float pitch;
  int frames;  // frames of kStep until silent (-1: never)
};

TEST_F(AudioSourceTest, PlaysForClipLengthOverPitch) {
  // Frames are length / |pitch| / kDt: one second at pitch 2 is 0.5 / 0.125 = 4. Pitch -2 lasts as
  // long as pitch 2, and pitch 0 never reaches the end.
  const Timing cases[] = {
      {"sounds/one", 1.0f, 8},  {"sounds/one", 2.0f, 4},  {"sounds/one", 0.5f, 16},
      {"sounds/two", 1.0f, 16}, {"sounds/half", 1.0f, 4}, {"sounds/one", -2.0f, 4},
      {"sounds/one", 0.0f, -1},
  };
  for (const Timing& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " at pitch " + std::to_string(c.pitch));
    AudioSource& s = source(c.clip, false, c.pitch);
    s.play();
    EXPECT_TRUE(s.is_playing());
    EXPECT_EQ(frames_until_silent(s, 100), c.frames);
    // The pitch 0 source would otherwise keep sounding through any later case.
    s.stop();
  }
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndEndsItsLapWhenLoopIsCleared) {
  AudioSource& s = source("sounds/one", true);
  s.play();
  for (int i = 0; i < 100; ++i) world->frame(kStep);
  EXPECT_TRUE(s.is_playing());
  world->frame(kStep);  // 12.625 s in: 3 frames of this lap left
  s.loop = false;     // a direct write reaches the voice after the frame's updates
  EXPECT_EQ(frames_until_silent(s), 3);
}

TEST_F(AudioSourceTest, KeepsUnscaledTimeAndHoldsWhilePaused) {
  AudioSource& s = source("sounds/one");
  world->set_time_scale(0.0f);  // the pause menu: sounds still finish
  s.play();
  for (int i = 0; i < 4; ++i) world->frame(kStep);
  audio->set_paused(true);  // the app lost focus: nothing moves
  for (int i = 0; i < 50; ++i) world->frame(kStep);
  EXPECT_TRUE(s.is_playing());
  audio->set_paused(false);
  EXPECT_EQ(frames_until_silent(s), 4);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
  AudioSource& s = source("sounds/half");
  s.play();
  s.play_one_shot(SoundRef{"sounds/two"}, 0.5f);
  s.play_one_shot(SoundRef{"sounds/one"});
  world->frame(kStep);
  EXPECT_EQ(s.one_shots, 2);
  EXPECT_EQ(audio->device().voice_count(), 3);
  for (int i = 0; i < 4; ++i) world->frame(kStep);  // the clip's half second is over
  EXPECT_TRUE(s.is_playing());
  EXPECT_EQ(audio->device().voice_count(), 2);
  // Counted from its own start, the two-second one-shot ends last.
  EXPECT_EQ(frames_until_silent(s), 11);
  EXPECT_FALSE(s.playing);
  EXPECT_EQ(s.one_shots, 0);
}

TEST_F(AudioSourceTest, OneShotIgnoresTheLoopFlag) {
  AudioSource& s = source("", true);
  s.play_one_shot(SoundRef{"sounds/one"});
  EXPECT_EQ(frames_until_silent(s), 8);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
  AudioSource& s = source("sounds/two", true);
  s.play();
  s.play_one_shot(SoundRef{"sounds/one"});
  world->frame(kStep);
  s.stop();
  EXPECT_FALSE(s.is_playing());
  EXPECT_EQ(audio->device().voice_count(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipButLeavesOneShots) {
  AudioSource& s = source("sounds/one");
  s.play();
  s.play_one_shot(SoundRef{"sounds/half"});
  for (int i = 0; i < 6; ++i) world->frame(kStep);
  s.play();
  EXPECT_EQ(audio->device().voice_count(), 1);  // the one-shot ended on its own
  EXPECT_EQ(frames_until_silent(s), 8);
}

TEST_F(AudioSourceTest, MuteAndVolumeReachWhatIsAlreadySounding) {
  AudioSource& s = source("sounds/two");
  s.volume = 0.8f;
  s.play();
  s.play_one_shot(SoundRef{"sounds/two"}, 0.5f);
  const VoiceId main = 1, shot = 2;  // the null device numbers voices from 1
  EXPECT_FLOAT_EQ(audio->device().info(main).gain, 0.8f);
  EXPECT_FLOAT_EQ(audio->device().info(shot).gain, 0.4f);

  s.mute = true;  // as a mute enforcer writes it
  world->frame(kStep);
  EXPECT_TRUE(s.is_playing());
  EXPECT_FLOAT_EQ(audio->device().info(main).gain, 0.0f);
  EXPECT_FLOAT_EQ(audio->device().info(shot).gain, 0.0f);
  EXPECT_FLOAT_EQ(audio->device().info(main).position, kStep);  // silent but keeping time

  s.set_mute(false);
  s.set_volume(0.5f);
  EXPECT_FLOAT_EQ(audio->device().info(main).gain, 0.5f);
  EXPECT_FLOAT_EQ(audio->device().info(shot).gain, 0.25f);
  EXPECT_EQ(frames_until_silent(s), 15);
}

TEST_F(AudioSourceTest, ClipLengthAndMissingClips) {
  AudioSource& s = source("sounds/two");
  EXPECT_FLOAT_EQ(s.clip_length(), 2.0f);
  AudioSource& none = source();
  EXPECT_FLOAT_EQ(none.clip_length(), 0.0f);
  none.play();
  EXPECT_FALSE(none.is_playing());

  LogCapture log;
  none.play_one_shot(SoundRef{"sounds/absent"});
  none.play_one_shot(SoundRef{"sounds/absent"});
  EXPECT_FALSE(none.is_playing());
  EXPECT_EQ(log.count("no sound file for \"sounds/absent\""), 1u);  // once, not per shot
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  GameObject& obj = world->create_object("Music");
  // Inactive while it is set up, so that the clip is in place when the source is first enabled.
  obj.set_active(false);
  AudioSource* s = obj.add_component<AudioSource>();
  s->clip = SoundRef{"sounds/one"};
  EXPECT_FALSE(s->is_playing());
  obj.set_active(true);
  EXPECT_TRUE(s->is_playing());
  s->set_enabled(false);
  EXPECT_FALSE(s->is_playing());
  s->play_on_awake = false;
  s->set_enabled(true);
  EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSounds) {
  AudioSource& s = source("sounds/two", true);
  s.play();
  world->destroy(s.game_object());
  world->frame(kStep);
  EXPECT_EQ(audio->device().voice_count(), 0);
}

TEST_F(AudioSourceTest, MessagesPlayAndStop) {
  AudioSource& s = source("sounds/one");
  world->send(s.game_object(), "play");
  EXPECT_TRUE(s.is_playing());
  world->send(s.game_object(), "stop");
  EXPECT_FALSE(s.is_playing());
  world->send(s.game_object(), "play_one_shot", std::string("sounds/half"));
  EXPECT_EQ(frames_until_silent(s), 4);
}

TEST(AudioDevice, OpenAlFallsBackToTheNullDeviceWhenNoOutputOpens) {
  LogCapture log;
  auto device = open_audio_device(false, "no such output device");
  ASSERT_TRUE(device);
  EXPECT_TRUE(device->is_null());
  EXPECT_TRUE(log.contains("OpenAL opened no output device named \"no such output device\""));
  EXPECT_TRUE(open_audio_device(true)->is_null());
}

// Needs real output, so it is skipped with the reason on a machine that has none.
TEST(AudioDevice, OpenAlPlaysAndStopsWhenAnOutputOpens) {
  std::string why;
  auto device = open_openal_device(nullptr, why);
  if (!device) GTEST_SKIP() << why;
  SoundContent sounds;
  std::string error;
  auto clip = decode_audio_file(sounds.tone("long", 5.0), error);
  ASSERT_TRUE(clip) << error;
  const VoiceId v = device->play(clip, {0.5f, 1.0f, false, false});
  ASSERT_NE(v, kNoVoice);
  EXPECT_TRUE(device->is_playing(v));
  device->set_params(v, {0.5f, 1.0f, true, true});
  // info() gives the gain in effect, which is 0 here although 0.5 was passed in again.
  EXPECT_FLOAT_EQ(device->info(v).gain, 0.0f);
  device->set_paused(true);
  // A paused voice still counts as playing, so a pause is not mistaken for the end of a sound.
  EXPECT_TRUE(device->is_playing(v));
  device->set_paused(false);
  device->stop(v);
  EXPECT_FALSE(device->is_playing(v));
  // The voice count is read after an update, even one that advances no time.
  device->update(0.0f);
  EXPECT_EQ(device->voice_count(), 0);
}

// OpenAL copies a clip's samples into a buffer of its own; the game keeps
// only the length, and the decoded samples are freed.
TEST(AudioDevice, OpenAlHoldsTheSamplesOfAnAdoptedClipAlone) {
  std::string why;
  auto device = open_openal_device(nullptr, why);
  if (!device) GTEST_SKIP() << why;
  SoundContent sounds;
  sounds.tone("shot", 0.5);
  sounds.tone("boom", 0.25);
  std::string error;
  auto decoded = load_audio_clip(sounds.library(), "sounds/shot", error);
  ASSERT_TRUE(decoded) << error;
  ASSERT_FALSE(decoded->samples.empty());
  const std::weak_ptr<const AudioClip> samples = decoded;
  auto kept = device->adopt(std::move(decoded));
  ASSERT_TRUE(kept);
  EXPECT_TRUE(samples.expired());
  EXPECT_TRUE(kept->samples.empty());
  EXPECT_EQ(kept->frames, 4000);
  EXPECT_EQ(kept->path, "sounds/shot");
  EXPECT_EQ(device->adopt(kept), kept);
  const VoiceId v = device->play(kept, {1.0f, 1.0f, false, true});
  ASSERT_NE(v, kNoVoice);
  EXPECT_TRUE(device->is_playing(v));

  // Through a world: what its sources play and measure is the adopted clip.
  WorldOptions o;
  o.headless = false;
  o.content = &sounds.library();
  World world(o);
  auto* audio = world.add_service(std::make_unique<AudioSystem>(std::move(device)));
  GameObject& obj = world.create_object("Speaker");
  AudioSource* s = obj.add_component<AudioSource>();
  s->clip = SoundRef{"sounds/boom"};
  s->play();
  EXPECT_TRUE(s->is_playing());
  EXPECT_FLOAT_EQ(s->clip_length(), 0.25f);
  auto clip = audio->clip(world, SoundRef{"sounds/boom"});
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->samples.empty());
  EXPECT_EQ(clip->frames, 2000);
}

// OpenAL's silent output, and "sounds/music", a 0.4 s stereo tone, as a
// clip streamed from its file. The output mixes in real time: these tests wait.
class StreamedTone : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    device = open_openal_device(nullptr, why);
    if (!device) GTEST_SKIP() << why;
    const auto file = sounds.tone("music", 0.4, "ogg", 2, 22050);
    auto header = load_audio_file(file, "sounds/music", ClipContent::length_only);
    ASSERT_TRUE(header.clip) << header.error;
    streamed = std::make_shared<AudioClip>(*header.clip);
    streamed->stream_file = file;
  }
  static void wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

  SoundContent sounds;
  std::unique_ptr<AudioDevice> device;
  std::shared_ptr<AudioClip> streamed;
};

// A streamed clip (music) sounds as a whole one does: it loops past its
// length, holds while paused, carries on when resumed and, not looping,
// ends.
TEST_F(StreamedTone, OpenAlStreamsALongClipFromItsFile) {
  const VoiceId loop = device->play(streamed, {1.0f, 1.0f, false, true});
  ASSERT_NE(loop, kNoVoice);
  wait(0.7);
  device->update(0.0f);
  ASSERT_TRUE(device->is_playing(loop));
  EXPECT_LT(device->info(loop).position, 0.4f);
  device->set_paused(true);
  const float held = device->info(loop).position;
  wait(0.25);
  EXPECT_TRUE(device->is_playing(loop));
  EXPECT_NEAR(device->info(loop).position, held, 0.03f);
  device->set_paused(false);
  wait(0.25);
  device->update(0.0f);
  EXPECT_TRUE(device->is_playing(loop));
  EXPECT_GT(std::fmod(device->info(loop).position - held + 0.4f, 0.4f), 0.1f);
  device->stop(loop);
  EXPECT_FALSE(device->is_playing(loop));

  const VoiceId once = device->play(streamed, {0.5f, 1.0f, false, false});
  ASSERT_NE(once, kNoVoice);
  EXPECT_TRUE(device->is_playing(once));
  wait(0.8);
  device->update(0.0f);
  EXPECT_FALSE(device->is_playing(once));
  EXPECT_EQ(device->voice_count(), 0);

  // A file gone since the clip was loaded ends the voice, and the log says why.
  LogCapture log;
  auto gone = std::make_shared<AudioClip>(*streamed);
  gone->stream_file = sounds.root() / "sounds" / "gone.ogg";
  const VoiceId lost = device->play(gone, {1.0f, 1.0f, false, true});
  wait(0.1);
  device->update(0.0f);
  EXPECT_FALSE(device->is_playing(lost));
  EXPECT_EQ(device->voice_count(), 0);
  EXPECT_TRUE(log.contains("cannot stream \"sounds/music\""));
}

// A streamed clip that stops looping ends with the lap it is playing, not
// with the pieces of the next laps already read ahead (about 1.5 s of them).
TEST_F(StreamedTone, OpenAlStreamThatStopsLoopingEndsWithItsLap) {
  const VoiceId voice = device->play(streamed, {1.0f, 1.0f, false, true});
  ASSERT_NE(voice, kNoVoice);
  wait(0.5);  // into the second lap, the queue reaching well past it
  device->update(0.0f);
  ASSERT_TRUE(device->is_playing(voice));
  const float at = device->info(voice).position;
  device->set_params(voice, {1.0f, 1.0f, false, false});
  EXPECT_TRUE(device->is_playing(voice));
  EXPECT_NEAR(device->info(voice).position, at, 0.05f);  // it carries on where it was
  wait(0.4 - at + 0.45);
  device->update(0.0f);
  EXPECT_FALSE(device->is_playing(voice));
  EXPECT_EQ(device->voice_count(), 0);
}

}  // namespace
}  // namespace brack::test
