/*
 * Tests the sounds around the action: the scene music, the mute settings, the camera's click and
 * cue players, and the menu voice-overs. Tests put speakers with short tones into a world, send
 * messages or change settings, and compare the voices the device records. The mute flags are
 * static members of GameManager1 and not part of a world, yet creating an enforced source sets the
 * sound flag from the stored preference, so the order of storing, building and setting flags
 * matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/audio_pause1.h"
#include "audio/ingame_music.h"
#include "audio/play_fx.h"
#include "audio/playfx.h"
#include "audio/sounds_manager_new.h"
#include "audio/game_sound_fixture.h"
#include "core/game_manager1.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace brack::test {
namespace {

using ::testing::ElementsAre;

class MusicTest : public GameSoundTest {
 protected:
  void SetUp() override {
    GameSoundTest::SetUp();
    sounds.tone("calm", 4.0);
    sounds.tone("combat", 4.0);
    make_world();
    GameObject& o = speaker("Music", "ingame_music");
    source = o.get_component<AudioSource>();
    source->clip = sound("calm");
    source->loop = true;
    // The source must not start by itself, so that the voice on the first frame is ingame_music's
    // doing.
    source->play_on_awake = false;
    music = o.add_component<ingame_music>();
    music->clip1 = sound("calm");
    music->clip2 = sound("combat");
  }
  ingame_music* music = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(MusicTest, StartsTheSceneTrackOnTheFirstFrame) {
  EXPECT_FALSE(source->is_playing());
  frames(1);
  EXPECT_THAT(played_names(), ElementsAre("calm"));
  EXPECT_TRUE(source->is_playing());
}

TEST_F(MusicTest, ChangeMusicPicksCalmOnlyForOneAndAlwaysRestarts) {
  frames(1);
  struct Case {
    int track;
    const char* clip;
  };
  // Only 1 picks the calm track; 0, 7 and -1 fall to combat like 2. Asking for the track already
  // sounding restarts it.
  for (const Case c : {Case{1, "calm"}, Case{0, "combat"}, Case{2, "combat"}, Case{7, "combat"},
                       Case{-1, "combat"}, Case{2, "combat"}, Case{1, "calm"}}) {
    SCOPED_TRACE(c.track);
    // One second into a 4 s tone, so the old voice is still sounding when the change comes; the
    // count of one voice below shows that it was stopped.
    seconds(1.0f);
    forget_played();
    EXPECT_TRUE(world->send(music->game_object(), "change_music", c.track));
    EXPECT_THAT(played_names(), ElementsAre(c.clip));  // started again from the top
    EXPECT_EQ(source->clip, sound(c.clip));
    EXPECT_EQ(world->service<AudioSystem>()->device().voice_count(), 1);  // the old one stopped
  }
}

// Building the world is left to the tests, because the sound preference has to be stored before an
// enforced source is created.
class MuteTest : public GameSoundTest {
 protected:
  void SetUp() override {
    GameSoundTest::SetUp();
    sounds.tone("tune", 4.0);
  }
  AudioSource& enforced(const std::string& name, bool is_music) {
    GameObject& o = speaker(name);
    AudioSource* s = o.get_component<AudioSource>();
    s->clip = sound("tune");
    s->loop = true;
    o.add_component<AudioPause1>()->isMusic = is_music;
    return *s;
  }
};

TEST_F(MuteTest, SettingsReachEveryEnforcedSourceWithinAFrame) {
  prefs->set_string("Sound", "no");
  make_world();
  AudioSource& music = enforced("Music", true);
  AudioSource& fx1 = enforced("Fx1", false);
  AudioSource& fx2 = enforced("Fx2", false);
  frames(1);
  for (AudioSource* s : {&music, &fx1, &fx2}) EXPECT_FALSE(s->mute);

  // The settings screen turns sound off: every non-music source falls silent
  // on the next frame; the music follows only its own flag.
  GameManager1::isSoundMute = true;
  frames(1);
  EXPECT_FALSE(music.mute);
  EXPECT_TRUE(fx1.mute);
  EXPECT_TRUE(fx2.mute);

  // Both flags flip together, so a source that followed the wrong one would show it.
  GameManager1::isMusicMute = true;
  GameManager1::isSoundMute = false;
  frames(1);
  EXPECT_TRUE(music.mute);
  EXPECT_FALSE(fx1.mute);
  EXPECT_FALSE(fx2.mute);

  // Something else unmuting an enforced source is undone just as fast.
  music.set_mute(false);
  frames(1);
  EXPECT_TRUE(music.mute);
}

TEST_F(MuteTest, StoredSoundSettingDecidesAtCreation) {
  struct Case {
    const char* stored;  // null: no "Sound" key
    bool muted;
  };
  // Only the exact text "yes" mutes: "YES", "no" and a missing key leave the sound on.
  for (const Case c : {Case{"yes", true}, Case{"no", false}, Case{nullptr, false}, Case{"YES", false}}) {
    SCOPED_TRACE(c.stored ? c.stored : "(missing)");
    prefs = PrefStore::open_in_memory();
    if (c.stored) prefs->set_string("Sound", c.stored);
    GameManager1::isSoundMute = !c.muted;  // whatever was there before is replaced
    make_world();
    AudioSource& fx = enforced("Fx", false);
    EXPECT_EQ(GameManager1::isSoundMute, c.muted);
    EXPECT_EQ(fx.mute, c.muted);  // before the first frame
    fx.play();
    ASSERT_FALSE(started.empty());
    // The voice itself must start with the right mute state, not only the source.
    EXPECT_EQ(started.back().mute, c.muted);
  }
}

TEST_F(MuteTest, MutedSourceKeepsPlayingSilently) {
  prefs->set_string("Sound", "yes");
  make_world();
  AudioSource& fx = enforced("Fx", false);
  fx.play();
  frames(2);
  EXPECT_TRUE(fx.is_playing());
  // Muting takes the gain to 0 but leaves the voice running, unlike a stop.
  const VoiceInfo info = world->service<AudioSystem>()->device().info(started.back().voice);
  EXPECT_TRUE(info.playing);
  EXPECT_FLOAT_EQ(info.gain, 0.0f);
}

class InterfaceSoundTest : public GameSoundTest {
 protected:
  void SetUp() override {
    GameSoundTest::SetUp();
    for (const char* name : {"click", "click2", "coin", "weapon", "play", "strike", "request", "fire",
                             "won", "heavy", "killed"})
      sounds.tone(name, 0.25);
    make_world();
  }
  GameObject& camera() {
    GameObject& o = speaker("Main Camera", "MainCamera");
    return o;
  }
  // Four frames are 0.5 s, twice the length of a tone, so the previous cue has ended before the
  // next is sent, and only the new voices are returned.
  std::vector<std::string> after(GameObject& target, const char* message) {
    frames(4);
    forget_played();
    EXPECT_TRUE(world->send(target, message)) << message;
    return played();
  }
};

TEST_F(InterfaceSoundTest, InGameCameraCues) {
  GameObject& cam = camera();
  play_fx* fx = cam.add_component<play_fx>();
  fx->click_sound = sound("click");
  fx->click2_sound = sound("click2");
  fx->coin_sound = sound("coin");
  EXPECT_THAT(after(cam, "play_click_sound"), ElementsAre("click@1"));
  // Two messages for one clip: this and play_click_sound both use click_sound.
  EXPECT_THAT(after(cam, "Click"), ElementsAre("click@1"));
  EXPECT_THAT(after(cam, "Click2"), ElementsAre("click2@1"));
  EXPECT_THAT(after(cam, "Coin"), ElementsAre("coin@1"));
  GameManager1::isSoundMute = true;
  for (const char* m : {"play_click_sound", "Click", "Click2", "Coin"})
    EXPECT_TRUE(after(cam, m).empty()) << m;
}

TEST_F(InterfaceSoundTest, MenuCameraCues) {
  GameObject& cam = camera();
  PlayFX* fx = cam.add_component<PlayFX>();
  fx->click = sound("click");
  fx->click2 = sound("click2");
  fx->coin_sound = sound("coin");
  fx->weapon_selection_sound = sound("weapon");
  fx->play_buttn_sound = sound("play");
  fx->air_strike_sound = sound("strike");
  fx->request_air_strike = sound("request");
  fx->open_fire = sound("fire");
  fx->mission_accomplish = sound("won");
  fx->under_heavy_fire = sound("heavy");
  fx->player_killed = {sound("killed")};
  // Here Click2 plays at 0.3 and Coin at 0.8, while play_fx answers the same messages at volume 1.
  const std::pair<const char*, const char*> cases[] = {
      {"Click", "click@1"},
      {"Click2", "click2@0.3"},
      {"Coin", "coin@0.8"},
      {"weapon_select_sound", "weapon@1"},
      {"play_button_sound", "play@1"},
      {"play_air_strike_sound", "strike@1"},
      {"play_request_air_strike", "request@1"},
      {"play_open_fire_sound", "fire@1"},
      {"play_mission_accomplish_sound", "won@1"},
      {"play_under_heavy_fire", "heavy@1"},
      {"play_player_killed_sound", "killed@1"},
  };
  for (const auto& [message, plays] : cases) EXPECT_THAT(after(cam, message), ElementsAre(plays));
  GameManager1::isSoundMute = true;
  for (const auto& [message, plays] : cases) EXPECT_TRUE(after(cam, message).empty()) << message;
  // An empty killed list is no crash, just silence.
  GameManager1::isSoundMute = false;
  fx->player_killed.clear();
  EXPECT_TRUE(after(cam, "play_player_killed_sound").empty());
}

class VoiceOverTest : public GameSoundTest {
 protected:
  void SetUp() override {
    GameSoundTest::SetUp();
    for (const char* name : {"vo0", "vo1", "vo2", "vo3"}) sounds.tone(name, 1.0);
    make_world();
  }
  Sounds_Manager_NEW& manager(int lines) {
    // Built inactive so the list is in place before it first wakes, as a
    // scene would have it.
    GameObject& o = world->create_object("Menu Voice");
    o.set_active(false);
    o.add_component<AudioSource>();
    auto* m = o.add_component<Sounds_Manager_NEW>();
    for (int i = 0; i < lines; ++i) m->BG_VoiceOvers.push_back(sound("vo" + std::to_string(i)));
    return *m;
  }
};

TEST_F(VoiceOverTest, LinesSoundInOrderRoundTheListButTheLast) {
  Sounds_Manager_NEW& m = manager(4);
  m.game_object().set_active(true);
  frames(1);
  // Enabling and the first frame each pick an opening line from the middle.
  ASSERT_EQ(started.size(), 2u);
  // With four entries the opening pick may be 1 or 2, but not the first or the last.
  for (const std::string& first : played_names()) EXPECT_TRUE(first == "vo1" || first == "vo2") << first;
  // One loop comes from enabling and one from the first frame; both stay alive.
  EXPECT_EQ(world->routine_count(m), 2u);
  forget_played();
  // Six rounds of 5 s, with two loops in each, give the twelve lines below. The shared counter
  // runs 1, 2, 0 and back to 1, so vo3 is skipped.
  seconds(30.0f);
  // Two loops share the counter: two lines every 5 s, in list order, never
  // the last entry.
  EXPECT_THAT(played_names(), ElementsAre("vo1", "vo2", "vo0", "vo1", "vo2", "vo0", "vo1", "vo2",
                                          "vo0", "vo1", "vo2", "vo0"));
  for (const StartedVoice& v : started) EXPECT_FLOAT_EQ(v.volume, 1.0f);
  // The loop opened on enabling runs a frame ahead of the one opened on the
  // first frame.
  for (std::size_t i = 0; i + 1 < started.size(); i += 2) {
    // Even entries belong to the loop from enabling, and the odd ones follow one frame later.
    EXPECT_DOUBLE_EQ(started[i + 1].at - started[i].at, kDt);
    if (i >= 2) {
      // Two entries back is the same loop's previous line.
      EXPECT_NEAR(started[i].at - started[i - 2].at, 5.0, 1e-6);
    }
  }
}

TEST_F(VoiceOverTest, DisablingStopsTheLoopsAndReEnablingRunsOne) {
  Sounds_Manager_NEW& m = manager(4);
  m.game_object().set_active(true);
  frames(1);
  // Disabling the component alone ends both loops, though its object stays active.
  m.set_enabled(false);
  EXPECT_EQ(world->routine_count(m), 0u);
  forget_played();
  seconds(12.0f);
  EXPECT_TRUE(played().empty());
  // Enabling speaks a line at once, without a frame. The first-frame loop is not started a second
  // time, so a single loop remains and 15 s bring three lines.
  m.set_enabled(true);
  EXPECT_EQ(played().size(), 1u);
  forget_played();
  seconds(15.0f);
  EXPECT_EQ(played().size(), 3u);  // one line every 5 s
  EXPECT_EQ(world->routine_count(m), 1u);
}

TEST_F(VoiceOverTest, ShortListsAreSilentNotBroken) {
  for (int lines : {0, 1, 2}) {
    SCOPED_TRACE(lines);
    // A new world for each length, so the earlier manager cannot add lines to the record.
    make_world();
    forget_played();
    Sounds_Manager_NEW& m = manager(lines);
    m.game_object().set_active(true);
    // Time for four 5 s rounds with lists that have no middle entry to open with. The check sets
    // no count, only that a voice, if there is one, is vo0 or vo1.
    seconds(20.0f);
    for (const std::string& name : played_names()) EXPECT_TRUE(name == "vo0" || name == "vo1") << name;
  }
}

}  // namespace
}  // namespace brack::test
