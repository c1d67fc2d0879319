/*
 * Loads the shipped audio content and checks that it works as a whole. Most tests place templates
 * in a world whose audio device records the voices started, run frames, send cue messages, and
 * then compare the recorded clips, the log, the mute flags or a state dump. One test builds no
 * world: it reads the scene and template JSON directly and searches the object trees for sound
 * sources without a mute component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/state_dump.h"
#include "audio/interactive_sound_player.h"
#include "audio/sounds_manager_new.h"
#include "audio/game_sound_fixture.h"
#include "core/game_manager1.h"
#include "platform/assets/content_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack::test {
namespace {

// The cue players as the level and menu scenes take them from the game's own
// content: every clip they name must exist and decode.
class AudioTemplatesTest : public WorldTest {
 protected:
  AudioTemplatesTest() : content(std::string(BRACK_SOURCE_DIR) + "/content") {}
  void SetUp() override {
    WorldTest::SetUp();
    prefs = PrefStore::open_in_memory();
  }
  // Kept out of SetUp so that a test can store preferences first; the sound setting is read when
  // the game's components are created.
  void make_world() {
    world = std::make_unique<World>(WorldOptions{true, &content, prefs.get()});
    world->add_service(std::make_unique<AudioSystem>(std::make_unique<RecordingAudioDevice>(started)));
  }
  // A template that fails to load is a test failure with the loader's message and a null result,
  // so a caller that needs the object has to check it.
  GameObject* place(const std::string& path) {
    std::string error;
    TemplateRef ref{path, content.load_template(path, error)};
    EXPECT_TRUE(ref.tmpl) << error;
    return ref ? world->instantiate(ref) : nullptr;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(0.125f);
  }

  // The world holds pointers to the content and the preferences. Both are declared before it and
  // are therefore destroyed after it.
  ContentLibrary content;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<World> world;
  std::vector<StartedVoice> started;
};

TEST_F(AudioTemplatesTest, LevelCuesAndMusicPlayTheirContent) {
  make_world();
  LogCapture log;
  GameObject* music = place("templates/audio/ingame_music");
  GameObject* cues = place("templates/audio/interactive_sound");
  ASSERT_TRUE(music && cues);
  frames(1);
  EXPECT_EQ(world->find_with_tag("interactive_sound"), cues);
  EXPECT_EQ(world->find_with_tag("ingame_music"), music);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].clip, "sounds/music_calm");

  world->send(*music, "change_music", 2);
  EXPECT_EQ(started.back().clip, "sounds/music_combat");

  // Every cue, several times over so each entry of every list gets its turn.
  int plays_before = static_cast<int>(started.size());
  for (int round = 0; round < 12; ++round)
    for (const MessageInfo& m : interactive_sound_player::static_type().messages) {
      // Cues that take a number get 0, 1 and 2 in turn, four times each over the twelve rounds.
      const Value arg = m.arg == ArgKind::integer ? Value{round % 3} : Value{None{}};
      world->send(*cues, m.name, arg);
      frames(1);
    }
  // A floor, not an exact count: a cue may wait in the queue, be dropped while another sounds, or,
  // for enemy fire, sound only on its second request.
  EXPECT_GT(static_cast<int>(started.size()), plays_before + 100);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("audio:"), std::string::npos) << line;
  EXPECT_FALSE(log.contains("check mans left array"));
  EXPECT_FALSE(log.contains("has no receiver"));
}

TEST_F(AudioTemplatesTest, StoredSoundOffMutesTheCuesButNotTheMusic) {
  // The stored value reads backwards: "yes" under "Sound" means muted.
  prefs->set_string("Sound", "yes");
  make_world();
  place("templates/audio/ingame_music");
  GameObject* cues = place("templates/audio/interactive_sound");
  frames(1);
  EXPECT_TRUE(GameManager1::isSoundMute);
  EXPECT_FALSE(started.at(0).mute);  // the music
  EXPECT_TRUE(cues->get_component<AudioSource>()->mute);
}

TEST_F(AudioTemplatesTest, StateDumpShowsTheQueue) {
  make_world();
  place("templates/audio/ingame_music");
  GameObject* cues = place("templates/audio/interactive_sound");
  frames(1);
  world->send(*cues, "play_open_fire");
  // The open-fire line is still sounding, as no frame has run since, so this one goes into the
  // queue and the dump shows both.
  world->send(*cues, "play_try_again");
  const nlohmann::json dump = dump_world(*world, 1);
  const nlohmann::json* player = nullptr;
  for (const nlohmann::json& o : dump["objects"])
    if (o["tag"] == "interactive_sound") player = &o["components"]["interactive_sound_player"];
  ASSERT_TRUE(player);
  EXPECT_EQ((*player)["is_queued"], true);
  EXPECT_EQ((*player)["queued_clip"], "sounds/voice/try_again");
  EXPECT_EQ((*player)["current_clip"], "sounds/voice/open_fire");
  EXPECT_EQ((*player)["audio_player"], cues->path());
  EXPECT_EQ((*player)["temp"], 0);
  EXPECT_EQ((*player)["wave_sounds"].size(), 3u);
}

TEST_F(AudioTemplatesTest, MenuVoiceOversSpeak) {
  make_world();
  LogCapture log;
  GameObject* voices = place("templates/audio/menu_voice_overs");
  ASSERT_TRUE(voices);
  frames(1);
  // The opening line is picked from between the first and last entries, so three is the smallest
  // list that has one to offer.
  EXPECT_GE(voices->get_component<Sounds_Manager_NEW>()->BG_VoiceOvers.size(), 3u);
  // Twelve seconds: two opening lines, then two more at about 5 s and again at about 10 s, make
  // the six expected.
  frames(8 * 12);
  EXPECT_GE(started.size(), 6u);
  for (const StartedVoice& v : started) EXPECT_THAT(v.clip, ::testing::StartsWith("sounds/voice/menu_voice_"));
  EXPECT_FALSE(log.contains("audio:"));
}

// Every sound source the game ships follows the player's sound settings:
// a source without its mute enforcer would keep playing with sound off.
// Demo scenes of the engine are not the game's and are left out.
TEST(ShippedAudio, EverySoundSourceCarriesItsMuteEnforcer) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(BRACK_SOURCE_DIR) / "content";
  std::vector<std::string> unenforced;
  // Walks an object and its children, building a path such as scenes/x.json/Root/Child for the
  // failure message. The enforcer counts only on the same object as the source; one on a parent
  // does not help.
  std::function<void(const nlohmann::json&, const std::string&)> walk =
      [&](const nlohmann::json& o, const std::string& where) {
        if (!o.is_object()) return;
        const std::string here = where + "/" + o.value("name", std::string("?"));
        bool source = false, enforcer = false;
        for (const auto& c : o.value("components", nlohmann::json::array())) {
          const std::string type = c.value("type", std::string());
          source |= type == "AudioSource";
          enforcer |= type == "AudioPause1";
        }
        if (source && !enforcer) unenforced.push_back(here);
        for (const auto& child : o.value("children", nlohmann::json::array())) walk(child, here);
      };
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& p = entry.path();
    if (p.extension() != ".json") continue;
    const std::string rel = fs::relative(p, root).string();
    // rfind with position 0 is a prefix test, so only files under scenes/ and templates/ are read.
    if (rel.rfind("scenes/", 0) != 0 && rel.rfind("templates/", 0) != 0) continue;
    const std::string stem = p.stem().string();
    if (stem == "showcase" || stem == "demo" || stem.ends_with("_demo")) continue;
    std::ifstream in(p);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) continue;  // the loaders' own tests report bad files
    ++files;
    // A scene keeps its roots in an "objects" array; without one, the file itself is taken as a
    // single root object.
    if (j.contains("objects"))
      for (const auto& o : j["objects"]) walk(o, rel);
    else
      walk(j, rel);
  }
  // Keeps the test from passing because no file was found at all.
  EXPECT_GT(files, 0);
  EXPECT_THAT(unenforced, ::testing::IsEmpty());
}

TEST_F(AudioTemplatesTest, SoundOffMutesTheGunsShots) {
  prefs->set_string("Sound", "yes");
  make_world();
  GameObject* gun = place("templates/level/gun_scout");
  ASSERT_TRUE(gun);
  // Switched on by hand, so that its components wake whatever state the template was saved in.
  gun->set_active(true);
  frames(1);
  AudioSource* source = gun->get_component<AudioSource>();
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->mute);
}

}  // namespace
}  // namespace brack::test
