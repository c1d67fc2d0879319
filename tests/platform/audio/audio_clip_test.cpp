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
  // No rate is given here, so the 2000 frames expected below for 0.25 seconds imply a default of
  // 8000 Hz.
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
  // frames counts one step across all channels, while samples holds a value per channel: about
  // 33075 frames for 1.5 seconds at 22050 Hz, so twice that many samples in stereo.
  EXPECT_EQ(music->samples.size(), static_cast<std::size_t>(music->frames) * 2);
}

TEST(AudioClip, ARewrittenFileIsDecodedAgain) {
  SoundContent content;
  content.tone("shot", 0.5);
  std::string error;
  ASSERT_FLOAT_EQ(load_audio_clip(content.library(), "sounds/shot", error)->length(), 0.5f);
  // Same name, new contents: a result remembered by path alone would still report 0.5.
  content.tone("shot", 2.0);
  EXPECT_FLOAT_EQ(load_audio_clip(content.library(), "sounds/shot", error)->length(), 2.0f);
}

// A long clip is read a piece at a time as it plays: the pieces, lap after
// lap, are the samples a whole decode gives.
TEST(AudioClip, AReaderGivesTheWholeDecodeInPiecesAndLoops) {
  struct Case {
    const char* ext;
    int channels;
    int rate;
    std::int64_t piece;  // frames asked for at a time
  };
  const Case cases[] = {{"wav", 1, 8000, 1000}, {"wav", 1, 8000, 7919}, {"ogg", 2, 22050, 4096},
                        {"ogg", 1, 22050, 8192}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ext) + " piece " + std::to_string(c.piece));
    SoundContent content;
    const auto file = content.tone("music", 1.3, c.ext, c.channels, c.rate);
    std::string error;
    auto whole = decode_audio_file(file, error);
    ASSERT_TRUE(whole) << error;
    auto reader = ClipReader::open(file, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->channels(), c.channels);
    EXPECT_EQ(reader->sample_rate(), c.rate);
    // Two and a half laps or more looping, then the rest of the lap without.
    const std::size_t lap = whole->samples.size();
    std::vector<std::int16_t> heard;
    std::vector<std::int16_t> piece(static_cast<std::size_t>(c.piece) * c.channels);
    while (heard.size() < lap * 5 / 2) {
      const std::int64_t got = reader->read(piece.data(), c.piece, true);
      ASSERT_EQ(got, c.piece);
      heard.insert(heard.end(), piece.begin(), piece.end());
    }
    // Not looping, the reader stops at the end of the lap it is in.
    const std::size_t laps = (heard.size() + lap - 1) / lap;
    for (;;) {
      const std::int64_t got = reader->read(piece.data(), c.piece, false);
      heard.insert(heard.end(), piece.begin(), piece.begin() + got * c.channels);
      if (got < c.piece) break;
    }
    EXPECT_EQ(reader->read(piece.data(), c.piece, false), 0);
    ASSERT_EQ(heard.size(), lap * laps);
    for (std::size_t i = 0; i < heard.size(); ++i)
      if (heard[i] != whole->samples[i % lap]) {
        ADD_FAILURE() << "sample " << i << " of lap " << i / lap << " differs";
        break;
      }
  }
}

// A device that streams gets the length and file of a long sound, and the
// samples of a short one.
TEST(AudioClip, LongSoundsLoadAsTheirFileToStream) {
  SoundContent content;
  content.tone("music", kStreamedSeconds + 0.5, "ogg", 1, 8000);
  content.tone("shot", 0.5, "ogg", 1, 8000);
  std::string error;
  auto music = load_audio_clip(content.library(), "sounds/music", error, ClipContent::pcm_or_stream);
  ASSERT_TRUE(music) << error;
  EXPECT_TRUE(music->samples.empty());
  EXPECT_FALSE(music->stream_file.empty());
  EXPECT_EQ(music->frames, load_audio_clip(content.library(), "sounds/music", error)->frames);
  auto shot = load_audio_clip(content.library(), "sounds/shot", error, ClipContent::pcm_or_stream);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->samples.size(), 4000u);
  EXPECT_TRUE(shot->stream_file.empty());
}

// One row of the failure table; bytes is ignored when file is null.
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
      // The path asked for has no extension, so finding "noise.wav" shows that the error names the
      // file itself.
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
  // The accepted scene comes first to show that this layout parses, so the refusal below comes
  // down to the clip name.
  const char* good = R"({"objects": [{"name": "Gun", "components": [
      {"type": "AudioSource", "clip": "sounds/shot", "volume": 0.5}]}]})";
  EXPECT_TRUE(content.library().parse_scene_text(good, "good", "good.json", error)) << error;
  const char* bad = R"({"objects": [{"name": "Gun", "components": [
      {"type": "AudioSource", "clip": "sounds/shoot"}]}]})";
  EXPECT_FALSE(content.library().parse_scene_text(bad, "bad", "bad.json", error));
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  // A JSON pointer with zero-based indexes: first object, first component, its clip field.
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
    // Nor may a streamed clip's length, or the music ends at another time
    // than its samples do.
    auto streamed = load_audio_clip(content, path, error, ClipContent::pcm_or_stream);
    ASSERT_TRUE(streamed) << error;
    EXPECT_EQ(streamed->frames, clip->frames);
    EXPECT_EQ(streamed->stream_file.empty(), clip->length() < kStreamedSeconds);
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
