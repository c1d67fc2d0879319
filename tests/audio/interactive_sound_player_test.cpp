/*
 * Checks the cue player one rule at a time. The fixture gives it a source of its own and a looping
 * music object, runs one frame so that it finds both, and clears the record. Tests then fill clip
 * fields, send cue messages and advance time in frames of 1/8 s, comparing the recorded voices and
 * the player's queue fields. Clip lengths matter, as they set how long a queued line waits and how
 * long the music stays silent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/ingame_music.h"
#include "audio/interactive_sound_player.h"
#include "audio/game_sound_fixture.h"
#include "core/game_manager1.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack::test {
namespace {

using ::testing::ElementsAre;

class InteractiveSoundTest : public GameSoundTest {
 protected:
  void SetUp() override {
    GameSoundTest::SetUp();
    // The tones' lengths are whole numbers of 1/8 s frames, so the timing tests can name the exact
    // frame on which something happens.
    for (const char* name : {"music_calm", "music_combat"}) sounds.tone(name, 8.0);
    sounds.tone("line_long", 2.0);
    sounds.tone("line_short", 1.0);
    sounds.tone("line_tiny", 0.5);
    sounds.tone("victory", 1.5);
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
                             "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "fire"})
      sounds.tone(name, 0.25);
    make_world();
    GameObject& music = speaker("Music", "ingame_music");
    music_source = music.get_component<AudioSource>();
    music_source->clip = sound("music_calm");
    music_source->loop = true;
    music.add_component<ingame_music>()->clip1 = sound("music_calm");
    GameObject& cues = speaker("Cues");
    player = cues.add_component<interactive_sound_player>();
    frames(1);  // the first frame takes the source and the music
    forget_played();
  }

  // Every clip field set to its own one-letter clip (lists with one entry).
  void fill_every_clip() {
    // The letters a to e are used twice: e, for example, is both mission_accom and
    // player_blast_hit, so an expected e names the clip and not the field.
    interactive_sound_player& p = *player;
    p.mans_left = {sound("a")};
    p.walk_sound_zombie = {sound("b")};
    p.attack_sound_zombie = {sound("c")};
    p.looser = sound("d");
    p.mission_accom = {sound("e")};
    p.generic_mission_fail = {sound("f")};
    p.open_fire = sound("g");
    p.random_military_sound = sound("h");
    p.request_air_support = sound("i");
    p.under_heavy_fire = sound("j");
    p.spotted_sound = sound("k");
    p.you_are_spotted = {sound("l")};
    p.you_not_forjob = sound("m");
    p.you_are_notgood = sound("n");
    p.shoot_for_head = sound("o");
    p.try_again = sound("p");
    p.try_some_time = sound("q");
    p.wave_sounds = {sound("r")};
    p.golden_bullet = {sound("s")};
    p.head_shot = sound("t");
    p.kill_them_all = {sound("u")};
    p.barrel_blast = sound("v");
    p.building_blast = sound("w");
    p.wood_hit = sound("x");
    p.fire_sound = sound("fire");
    p.running_sound = sound("y");
    p.breath = sound("z");
    p.player_bullet_hit = {sound("a")};
    p.player_death_sound = {sound("b")};
    p.enemy_death_sound = {sound("c")};
    p.enemy_hit_sound = {sound("d")};
    p.player_blast_hit = sound("e");
  }

  void cue(const char* message, const Value& arg = None{}) {
    // The send must find a receiver, so a misspelt cue fails here rather than passing as silence.
    EXPECT_TRUE(world->send(player->game_object(), message, arg)) << message;
  }

  interactive_sound_player* player = nullptr;
  AudioSource* music_source = nullptr;
};

TEST_F(InteractiveSoundTest, TagsItsObjectAndTakesItsSourceAndTheMusic) {
  EXPECT_EQ(world->find_with_tag("interactive_sound"), &player->game_object());
  EXPECT_EQ(player->audio_player.get(), player->game_object().get_component<AudioSource>());
  EXPECT_EQ(player->main_menu_music.get(), &music_source->game_object());
}

struct CueCase {
  const char* message;
  std::vector<std::string> plays;  // "clip@volume", in order
};

TEST_F(InteractiveSoundTest, EachCuePlaysItsClipAtItsVolume) {
  fill_every_clip();
  // Some rows are easy to misread. play_spotted_sound starts its clip twice, at 0.8 and again at
  // 1. play_breath_sound plays y, the running_sound field, and not z from breath. Two messages
  // share u. The fire cue is left out because it sounds on every second request, at a volume known
  // only as a range, and play_mans_left follows the loop because it needs an index.
  const CueCase cases[] = {
      {"play_walk_sound", {"b@0.8"}},
      {"play_attack_sound", {"c@0.8"}},
      {"play_looser", {"d@1"}},
      {"play_generic_mission_fail", {"f@0.8"}},
      {"play_open_fire", {"g@0.8"}},
      {"play_random_military_sound", {"h@1"}},
      {"play_request_air_support", {"i@1"}},
      {"play_under_heavyfire", {"j@1"}},
      {"play_spotted_sound", {"k@0.8", "k@1"}},
      {"play_you_spotted", {"l@0.8"}},
      {"play_youare_notforjob", {"m@0.8"}},
      {"play_youare_notgood", {"n@0.8"}},
      {"play_shoot_for_head", {"o@0.8"}},
      {"play_try_again", {"p@0.8"}},
      {"try_some_othertime", {"q@0.8"}},
      {"play_wave_sound", {"r@0.8"}},
      {"play_golden_shot", {"s@0.8"}},
      {"play_head_shot", {"t@1"}},
      {"play_kill_them_all", {"u@0.8"}},
      {"play_kill_em_all", {"u@0.8"}},
      {"barrel_shot_sound", {"v@1"}},
      {"building_blast_sound", {"w@1"}},
      {"wood_hit_sound", {"x@1"}},
      {"play_breath_sound", {"y@1"}},
      {"player_hit", {"a@1"}},
      {"play_player_death", {"b@5"}},
      {"enemy_dead_sound", {"c@1"}},
      {"play_enemy_hit_sound", {"d@1"}},
      {"play_blast_shot", {"e@1"}},
      {"play_mission_accomplished", {"e@1"}},
  };
  for (const CueCase& c : cases) {
    SCOPED_TRACE(c.message);
    // Each cue starts from silence, so the queue and the golden shot's
    // "already sounding" rule stay out of the way.
    seconds(3.0f);
    forget_played();
    cue(c.message);
    EXPECT_EQ(played(), c.plays);
  }
  seconds(3.0f);
  forget_played();
  cue("play_mans_left", 0);
  EXPECT_THAT(played(), ElementsAre("a@0.8"));
}

TEST_F(InteractiveSoundTest, MutedCuesPlayNothingAndLeaveQueueAndMusicAlone) {
  fill_every_clip();
  // With a clip set as current and the source busy, a spoken line that ignored the mute could end
  // up in the queue, which the checks below would catch.
  player->current_clip = sound("line_long");
  player->audio_player->play_one_shot(sound("line_long"));  // a line is sounding
  forget_played();
  GameManager1::isSoundMute = true;
  LogCapture log;
  for (const MessageInfo& m : interactive_sound_player::static_type().messages) {
    SCOPED_TRACE(m.name.str());
    // Index 7 lies outside the one-entry list, so an unmuted player would log a complaint; a muted
    // one must not get that far.
    const Value arg = m.arg == ArgKind::integer ? Value{7} : Value{None{}};
    cue(m.name.str().c_str(), arg);
    cue(m.name.str().c_str(), arg);  // the fire cue sounds on every second call
  }
  // Five seconds, more than twice the 2 s line, so a line queued by mistake would have had time to
  // sound.
  frames(40);
  EXPECT_TRUE(played().empty());
  EXPECT_FALSE(player->is_queued);
  EXPECT_TRUE(player->queued_clip.empty());
  EXPECT_EQ(player->current_clip, sound("line_long"));
  EXPECT_EQ(player->temp, 0);
  EXPECT_FLOAT_EQ(music_source->volume, 1.0f);
  EXPECT_FALSE(log.contains("check mans left array"));
}

TEST_F(InteractiveSoundTest, QueuedLineWaitsTheWholeLengthOfTheLineBeforeItAndTheNextSpeaksAtOnce) {
  player->open_fire = sound("line_long");        // 2 s
  player->shoot_for_head = sound("line_short");  // 1 s
  player->try_again = sound("line_tiny");        // 0.5 s
  cue("play_open_fire");  // nothing before it: speaks at once
  EXPECT_EQ(player->current_clip, sound("line_long"));
  seconds(0.5f);
  cue("play_shoot_for_head");  // waits behind the open-fire line
  EXPECT_TRUE(player->is_queued);
  EXPECT_EQ(player->queued_clip, sound("line_short"));
  cue("play_try_again");  // the queue is full: talks over the others now
  EXPECT_EQ(player->current_clip, sound("line_tiny"));
  EXPECT_THAT(played_names(), ElementsAre("line_long", "line_tiny"));

  // The wait is the full 2 s of the open-fire line from the moment it was
  // queued, not the 1.5 s that were left of it.
  seconds(1.875f);
  // Fifteen of the sixteen frames have passed since the line was queued. The open-fire line itself
  // ended after twelve, yet the queued one still waits.
  EXPECT_EQ(played_names().size(), 2u);
  frames(1);
  ASSERT_THAT(played(), ElementsAre("line_long@0.8", "line_tiny@0.8", "line_short@0.8"));
  // The tiny line started at the moment the short one was queued, so this difference is the whole
  // wait.
  EXPECT_DOUBLE_EQ(started[2].at - started[1].at, 2.0);
  EXPECT_FALSE(player->is_queued);
  EXPECT_EQ(player->current_clip, sound("line_short"));
}

TEST_F(InteractiveSoundTest, QueuedLineSpeaksAtOnceOverSilence) {
  player->open_fire = sound("line_long");
  player->try_again = sound("line_short");
  cue("play_open_fire");
  seconds(2.0f);  // the open-fire line has ended
  cue("play_try_again");
  EXPECT_FALSE(player->is_queued);
  EXPECT_THAT(played_names(), ElementsAre("line_long", "line_short"));
  // Any other cue still sounding counts as the source playing.
  player->head_shot = sound("line_long");
  // Lets line_short finish, so that the head shot alone keeps the source busy.
  seconds(1.0f);
  cue("play_head_shot");
  cue("play_try_again");
  EXPECT_TRUE(player->is_queued);
}

TEST_F(InteractiveSoundTest, VictoryLineSilencesTheMusicForItsLength) {
  player->mission_accom = {sound("victory")};  // 1.5 s
  cue("play_mission_accomplished");
  EXPECT_THAT(played(), ElementsAre("victory@1"));
  EXPECT_FLOAT_EQ(music_source->volume, 0.0f);
  EXPECT_TRUE(music_source->is_playing());  // silenced, not stopped
  // Eleven of the victory line's twelve frames; the next one brings the volume back.
  seconds(1.375f);
  EXPECT_FLOAT_EQ(music_source->volume, 0.0f);
  frames(1);
  EXPECT_FLOAT_EQ(music_source->volume, 1.0f);
}

TEST_F(InteractiveSoundTest, VictoryLineWithoutMusicStillSpeaks) {
  // The player found this music object on the first frame and now has to do without it. The two
  // seconds below run past the 1.5 s mark at which the volume would be restored.
  world->destroy(music_source->game_object());
  player->mission_accom = {sound("victory")};
  cue("play_mission_accomplished");
  seconds(2.0f);
  EXPECT_THAT(played(), ElementsAre("victory@1"));
}

TEST_F(InteractiveSoundTest, EverySecondEnemyFireRequestSounds) {
  player->fire_sound = sound("fire");
  // Requests 2 and 4 sound; temp counts the one before and returns to 0 after each pair. The fifth
  // request, further down, leaves it at 1 with nothing new played.
  for (int i = 0; i < 4; ++i) cue("play_fire_sound");
  ASSERT_EQ(played_names(), (std::vector<std::string>{"fire", "fire"}));
  for (const StartedVoice& v : started) {
    EXPECT_GE(v.volume, 0.01f);
    EXPECT_LE(v.volume, 0.5f);
  }
  EXPECT_EQ(player->temp, 0);
  cue("play_fire_sound");
  EXPECT_EQ(player->temp, 1);
  EXPECT_EQ(played_names().size(), 2u);
}

TEST_F(InteractiveSoundTest, MansLeftOutsideTheListIsLoggedAndSilent) {
  // Index 2 is the only one tried that plays: 3 is past the end, -1 is below the start, and 1 is
  // in range but holds an empty clip.
  player->mans_left = {sound("a"), SoundRef{}, sound("c")};
  struct Case {
    int no;
    bool plays;
  };
  for (const Case c : {Case{3, false}, Case{1, false}, Case{-1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.no);
    forget_played();
    // A fresh capture for each case keeps an earlier complaint from counting.
    LogCapture log;
    cue("play_mans_left", c.no);
    EXPECT_EQ(log.contains("check mans left array! there is a problem"), !c.plays);
    EXPECT_EQ(played().size(), c.plays ? 1u : 0u);
  }
}

TEST_F(InteractiveSoundTest, GoldenShotNeverTalksOverAnotherCue) {
  player->golden_bullet = {sound("s")};
  player->head_shot = sound("line_short");
  cue("play_head_shot");
  // Dropped, not queued: only the golden shot sent after the 1 s head shot has ended appears in
  // the record.
  cue("play_golden_shot");
  EXPECT_THAT(played_names(), ElementsAre("line_short"));
  seconds(1.0f);
  cue("play_golden_shot");
  EXPECT_THAT(played_names(), ElementsAre("line_short", "s"));
}

TEST_F(InteractiveSoundTest, EmptyListsAndClipsPlayNothing) {
  for (const MessageInfo& m : interactive_sound_player::static_type().messages) {
    // Index 0 of an empty list is already out of range. The other cues find empty clips or lists,
    // as the test fills no field.
    const Value arg = m.arg == ArgKind::integer ? Value{0} : Value{None{}};
    cue(m.name.str().c_str(), arg);
  }
  frames(2);
  EXPECT_TRUE(played().empty());
}

}  // namespace
}  // namespace brack::test
