#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_test_content.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack::test {
namespace {

TEST(AudioClip, DecodesWavAndOggWithTheirLength) {
  SoundContent content;
  content.tone("click", 0.25, "wav");
  content.tone("music", 1.5, "ogg", 2, 22050);
  std::string error;

  auto click = load_audio_clip(content.library(), "sounds/click", error);
  ASSERT_TRUE(click) << error;
  EXPECT_EQ(click->channels, 1);
  EXPECT_EQ(click->frames, 2000);
  EXPECT_FLOAT_EQ(click->length(), 0.25f);
  EXPECT_EQ(click->path, "sounds/click");

  auto music = load_audio_clip(content.library(), "sounds/music", error);
  ASSERT_TRUE(music) << error;
  EXPECT_EQ(music->channels, 2);
  EXPECT_EQ(music->sample_rate, 22050);
  EXPECT_NEAR(music->length(), 1.5f, 1e-3f);
  EXPECT_EQ(music->samples.size(), static_cast<std::size_t>(music->frames) * 2);
}

TEST(AudioClip, ARewrittenFileIsDecodedAgain) {
  SoundContent content;
  content.tone("shot", 0.5);
  std::string error;
  ASSERT_FLOAT_EQ(load_audio_clip(content.library(), "sounds/shot", error)->length(), 0.5f);
  content.tone("shot", 2.0);
  EXPECT_FLOAT_EQ(load_audio_clip(content.library(), "sounds/shot", error)->length(), 2.0f);
}

struct BadSound {
  const char* name;
  const char* file;   // written under sounds/, or null for none
  std::string bytes;
  const char* path;   // content path asked for
  const char* problem;
};

TEST(AudioClip, BadFilesFailWithTheFileAndTheProblem) {
  const BadSound cases[] = {
      {"garbage", "noise.wav", "this is not a sound file at all", "sounds/noise",
       "not a readable sound file"},
      {"empty", "blank.ogg", "", "sounds/blank", "not a readable sound file"},
      {"missing", nullptr, "", "sounds/nothing", "no sound file for \"sounds/nothing\""},
      {"escaping", nullptr, "", "../secret", "no sound file for \"../secret\""},
  };
  for (const BadSound& c : cases) {
    SCOPED_TRACE(c.name);
    SoundContent content;
    if (c.file) content.raw(c.file, c.bytes);
    std::string error;
    EXPECT_FALSE(load_audio_clip(content.library(), c.path, error));
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    if (c.file) {
      EXPECT_NE(error.find(c.file), std::string::npos) << error;
    }
  }
}

TEST(AudioClip, TooManyChannelsIsRefused) {
  SoundContent content;
  content.tone("surround", 0.1, "wav", 3);
  std::string error;
  EXPECT_FALSE(load_audio_clip(content.library(), "sounds/surround", error));
  EXPECT_NE(error.find("surround.wav: 3 channels"), std::string::npos) << error;
}

TEST(AudioClip, ASceneNamingAMissingSoundFailsAtTheField) {
  SoundContent content;
  content.tone("shot", 0.5);
  std::string error;
  const char* good = R"({"objects": [{"name": "Gun", "components": [
      {"type": "AudioSource", "clip": "sounds/shot", "volume": 0.5}]}]})";
  EXPECT_TRUE(content.library().parse_scene_text(good, "good", "good.json", error)) << error;
  const char* bad = R"({"objects": [{"name": "Gun", "components": [
      {"type": "AudioSource", "clip": "sounds/shoot"}]}]})";
  EXPECT_FALSE(content.library().parse_scene_text(bad, "bad", "bad.json", error));
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("/objects/0/components/0/clip"), std::string::npos) << error;
  EXPECT_NE(error.find("no sound file for \"sounds/shoot\""), std::string::npos) << error;
}

// The committed sounds are generated files; a broken one should fail here,
// not in a level.
TEST(AudioClip, EveryShippedSoundDecodes) {
  ContentLibrary content(ContentLibrary::default_root());
  const auto dir = content.root() / "sounds";
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int count = 0;
  // Voice lines live in a folder of their own under sounds/.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const auto relative = std::filesystem::relative(entry.path(), content.root());
    const std::string path = (relative.parent_path() / relative.stem()).generic_string();
    SCOPED_TRACE(path);
    std::string error;
    auto clip = load_audio_clip(content, path, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GT(clip->length(), 0.05f);
    // A silent run reads only the header's length: it must be the decoded one,
    // or a headless run's sounds end at other times than a windowed run's.
    auto header = load_audio_clip(content, path, error, ClipContent::length_only);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->frames, clip->frames);
    EXPECT_TRUE(header->samples.empty());
    ++count;
  }
  EXPECT_GT(count, 0);
  std::string error;
  // The level music loops run past a minute before they repeat.
  EXPECT_GE(load_audio_clip(content, "sounds/music_calm", error)->length(), 60.0f);
  EXPECT_GE(load_audio_clip(content, "sounds/music_combat", error)->length(), 60.0f);
}

}  // namespace
}  // namespace brack::test
