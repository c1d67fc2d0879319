// Replays: every run that plays a level records its seed, the frame times and
// the input of every frame (touches, keys, axes, as script actions) from the
// run's start, with the store as it was then and the command line's choices
// (scene, level, weapon, screen size, platform). When the level is left or
// the run ends in it, the recording goes to "replays/" in the data folder,
// where the newest 20 are kept; the pause panel's "save replay" copies the
// recording so far to "replays/kept/", which is never pruned.
//
// `--replay FILE` runs one again: the same seed, frame times, input and
// store (an in-memory copy: the player's own store is not touched), so the
// engine, deterministic with a seed and a fixed step, plays the very same
// game. Script clicks, sends and stored values are not input and are not
// recorded: a replay is what the player's fingers, keys and pads did.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/core/service.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/platform_services.h"

namespace brack {

struct AppOptions;

struct Replay {
  std::uint64_t seed = 0;
  std::string scene;          // as given (empty: the default scene)
  std::optional<int> level;
  std::optional<int> weapon;
  Vec2 size{1280.0f, 720.0f};
  PlatformKind platform = PlatformKind::android;
  std::vector<std::pair<std::string, PrefStore::Stored>> prefs;  // the store at the start
  std::vector<float> frame_times;
  std::vector<ScriptAction> actions;  // touch, key and axis actions only

  nlohmann::json to_json() const;
  // False with one line in `error` for anything that is not a replay.
  static bool from_json(const nlohmann::json& j, Replay& out, std::string& error);
  static bool load(const std::string& file, Replay& out, std::string& error);
};

// Newest replays kept in the data folder.
inline constexpr int kReplaysKept = 20;

class ReplayRecorder : public EngineService {
 public:
  // Records from now: the store as it stands and the run's choices.
  ReplayRecorder(const AppOptions& options, std::uint64_t seed, const PrefStore& store,
                 std::filesystem::path data_dir);
  void on_input(World& world) override;
  void on_end_of_frame(World& world) override;
  // Writes the recording when the run ends inside the level.
  void finish(World& world);

  const Replay& recording() const { return replay_; }
  // Saves the recording so far under replays/kept; the path, or empty.
  std::filesystem::path keep();
  // Writes the recording to replays/ and prunes the oldest; the path, or empty.
  std::filesystem::path save();

 private:
  Replay replay_;
  std::filesystem::path dir_;
  bool in_level_ = false;
  bool played_level_ = false;
};

// Prunes `dir` to its newest `keep` replay files (by name, which starts with
// the time it was written).
void prune_replays(const std::filesystem::path& dir, int keep);

}  // namespace brack
