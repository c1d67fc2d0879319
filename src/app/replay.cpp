/*
 * Records a run's input and turns the recording into JSON and back. ReplayRecorder takes the seed,
 * options and preferences when built; on_input then adds each frame's length and input changes.
 * on_end_of_frame writes the recording when the level scene is left or when a keep is asked for,
 * and finish covers a run that ends in the level. Nothing clears the recording after a write, so a
 * later file holds the run from its start too. to_json and from_json must agree on the format.
 */
#include "app/replay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/engine_setup.h"
#include "app/options.h"
#include "core/replay_request.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace brack {

namespace {

// The value is filed under its type's name, so an int 1 and a float 1 come back as the types they
// were.
nlohmann::json stored_json(const PrefStore::Stored& v) {
  if (const int* i = std::get_if<int>(&v)) return {{"int", *i}};
  if (const float* f = std::get_if<float>(&v)) return {{"float", *f}};
  return {{"string", std::get<std::string>(v)}};
}

nlohmann::json action_json(const ScriptAction& a) {
  nlohmann::json j = {{"frame", a.frame}};
  switch (a.kind) {
    case ScriptAction::Kind::touch:
      j["touch"] = {{"finger", a.finger}, {"phase", touch_phase_name(a.phase)}, {"x", a.position.x},
                    {"y", a.position.y}};
      break;
    case ScriptAction::Kind::key:
      j["key"] = a.name;
      j["down"] = a.down;
      break;
    case ScriptAction::Kind::axis:
      j["axis"] = a.name;
      j["value"] = a.axis_value;
      break;
    // Another kind would leave only its frame number; on_input records none, and from_json turns
    // them down.
    default:
      break;
  }
  return j;
}

bool fail(std::string& error, const std::string& what) {
  error = "replay: " + what;
  return false;
}

// "20261231-170512-123-level3.json": the time first, so names sort by age.
std::string file_name(const Replay& r) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char stamp[48];
  // Fixed widths with leading zeros make name order the same as time order, which prune_replays
  // relies on. The time is UTC, so a change to or from summer time does not upset that order.
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d-%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return std::string(stamp) + "-level" + std::to_string(r.level.value_or(0)) + ".json";
}

bool write_file(const std::filesystem::path& path, const nlohmann::json& j) {
  std::error_code ec;
  // A failure here is not reported by itself: opening the file below then fails and returns false.
  std::filesystem::create_directories(path.parent_path(), ec);
  // Written aside and moved in, so a kill mid-write leaves no half replay.
  const std::filesystem::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    if (!out) return false;
    out << j.dump();
    if (!out.flush()) return false;
  }
  // The inner block has closed the file by now. The ".part" ending also keeps an unfinished file
  // out of prune_replays, which takes only ".json".
  std::filesystem::rename(part, path, ec);
  return !ec;
}

}  // namespace

nlohmann::json Replay::to_json() const {
  nlohmann::json j;
  j["replay"] = 1;
  j["seed"] = seed;
  j["scene"] = scene;
  if (level) j["level"] = *level;
  if (weapon) j["weapon"] = *weapon;
  j["size"] = {size.x, size.y};
  j["platform"] = platform_kind_name(platform);
  nlohmann::json p = nlohmann::json::array();
  for (const auto& [key, value] : prefs) p.push_back({key, stored_json(value)});
  j["prefs"] = std::move(p);
  j["frame_times"] = frame_times;
  nlohmann::json a = nlohmann::json::array();
  for (const ScriptAction& s : actions) a.push_back(action_json(s));
  j["actions"] = std::move(a);
  return j;
}

bool Replay::from_json(const nlohmann::json& j, Replay& out, std::string& error) {
  Replay r;
  // contains comes before each [] because reading a missing key from a const json object is
  // undefined.
  if (!j.is_object() || !j.contains("replay") || j["replay"] != 1) return fail(error, "not a replay (no \"replay\": 1)");
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return fail(error, "\"seed\": expected a whole number");
  r.seed = j["seed"].get<std::uint64_t>();
  if (!j.contains("scene") || !j["scene"].is_string()) return fail(error, "\"scene\": expected a name");
  r.scene = j["scene"].get<std::string>();
  for (const char* k : {"level", "weapon"})
    if (j.contains(k)) {
      if (!j[k].is_number_integer()) return fail(error, std::string("\"") + k + "\": expected a whole number");
      (std::string(k) == "level" ? r.level : r.weapon) = j[k].get<int>();
    }
  // A missing key gives null, which fails the array test, so an absent and a wrongly typed value
  // share one message.
  const auto& size = j.value("size", nlohmann::json());
  if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number() ||
      size[0].get<double>() < 64 || size[1].get<double>() < 64 || size[0].get<double>() > 16384 ||
      size[1].get<double>() > 16384)
    return fail(error, "\"size\": expected [width, height] from 64 to 16384");
  r.size = {size[0].get<float>(), size[1].get<float>()};
  if (!j.contains("platform") || !j["platform"].is_string() ||
      !parse_platform_kind(j["platform"].get<std::string>(), r.platform))
    return fail(error, "\"platform\": expected android, ios or desktop");
  const auto& prefs = j.value("prefs", nlohmann::json());
  if (!prefs.is_array()) return fail(error, "\"prefs\": expected a list");
  for (const auto& e : prefs) {
    if (!e.is_array() || e.size() != 2 || !e[0].is_string() || !e[1].is_object() || e[1].size() != 1)
      return fail(error, "\"prefs\": each entry is [key, {\"int\"|\"float\"|\"string\": value}]");
    const auto& v = e[1];
    if (v.contains("int") && v["int"].is_number_integer()) r.prefs.emplace_back(e[0], v["int"].get<int>());
    else if (v.contains("float") && v["float"].is_number()) r.prefs.emplace_back(e[0], v["float"].get<float>());
    else if (v.contains("string") && v["string"].is_string()) r.prefs.emplace_back(e[0], v["string"].get<std::string>());
    else return fail(error, "\"prefs\": a value of key \"" + e[0].get<std::string>() + "\" is no int, float or string");
  }
  const auto& times = j.value("frame_times", nlohmann::json());
  if (!times.is_array() || times.empty()) return fail(error, "\"frame_times\": expected a list of seconds");
  for (const auto& t : times) {
    if (!t.is_number() || !(t.get<double>() > 0.0) || t.get<double>() > 1.0)
      return fail(error, "\"frame_times\": each is seconds in (0, 1]");
    r.frame_times.push_back(t.get<float>());
  }
  if (!j.contains("actions")) return fail(error, "\"actions\": missing");
  // The bare list is wrapped in an object with the single key "actions", the form parse_script is
  // given. Its errors need the "replay: " prefix added, which fail adds elsewhere.
  if (!parse_script({{"actions", j["actions"]}}, r.actions, error)) {
    error = "replay: " + error;
    return false;
  }
  for (const ScriptAction& a : r.actions)
    if (a.kind != ScriptAction::Kind::touch && a.kind != ScriptAction::Kind::key && a.kind != ScriptAction::Kind::axis)
      return fail(error, "\"actions\": only touch, key and axis actions are input");
  // out is written only here, so a failed read leaves the caller's Replay as it was.
  out = std::move(r);
  return true;
}

bool Replay::load(const std::string& file, Replay& out, std::string& error) {
  nlohmann::json j;
  if (!read_json_file(file, j, error)) {
    error = "replay: " + error;
    return false;
  }
  if (!from_json(j, out, error)) {
    // from_json's errors start with "replay: "; substr(7) drops "replay:" and keeps the space, so
    // "replay: "actions": missing" becomes "replay a.json: "actions": missing".
    error = "replay " + file + ":" + error.substr(7);
    return false;
  }
  return true;
}

ReplayRecorder::ReplayRecorder(const AppOptions& o, std::uint64_t seed, const PrefStore& store,
                               std::filesystem::path data_dir)
    : dir_(std::move(data_dir) / "replays") {
  replay_.seed = seed;
  replay_.scene = o.scene;
  replay_.level = o.level;
  replay_.weapon = o.weapon;
  replay_.size = o.size;
  replay_.platform = o.platform;
  // The preferences as they stand when the recorder is built; later changes are not taken up, so
  // build it before the run makes any.
  replay_.prefs = store.all();
}

void ReplayRecorder::on_input(World& world) {
  // Actions count frames from 0: a frame_count of 1 is written as frame 0, the index of the first
  // entry in frame_times.
  const long long frame = world.time().frame_count - 1;
  // Added on each call, with or without input, because a replayed run takes its frame count from
  // the length of this list.
  replay_.frame_times.push_back(world.time().unscaled_delta_time);
  const Input& input = world.input();
  using Kind = ScriptAction::Kind;
  // A finger held still adds no action, so a long press costs only its changes.
  for (const Touch& t : input.touches())
    if (t.phase != TouchPhase::stationary)
      replay_.actions.push_back(
          {.frame = frame, .kind = Kind::touch, .finger = t.finger_id, .phase = t.phase, .position = t.position});
  for (const auto& [name, down] : input.key_changes())
    replay_.actions.push_back({.frame = frame, .kind = Kind::key, .name = name, .down = down});
  for (const auto& [name, value] : input.moved_axes())
    replay_.actions.push_back({.frame = frame, .kind = Kind::axis, .name = name, .axis_value = value});
}

void ReplayRecorder::on_end_of_frame(World& world) {
  if (replay_request::keep) {
    // Cleared before the attempt, so a write that fails is not tried again every frame; kept
    // counts only the successes.
    replay_request::keep = false;
    if (!keep().empty()) ++replay_request::kept;
  }
  // A scene change takes effect at the end of the frame, after this.
  const bool in_level = world.active_scene_name() == kLevelScene;
  if (in_level) played_level_ = true;
  // in_level_ still holds the last frame's answer, so this saves once, at the end of the first
  // frame in another scene.
  if (in_level_ && !in_level) save();
  in_level_ = in_level;
}

void ReplayRecorder::finish(World& world) {
  // The second half is for a scene change after the last on_end_of_frame: the active scene is
  // already another, but in_level_ is still true and the level has not been saved.
  if (world.active_scene_name() == kLevelScene || (in_level_ && played_level_)) save();
}

std::filesystem::path ReplayRecorder::save() {
  const std::filesystem::path path = dir_ / file_name(replay_);
  if (!write_file(path, replay_.to_json())) {
    log().warning("replay: cannot write " + path.string());
    return {};
  }
  log().info("replay written to " + path.string());
  // Pruning comes after the write, so the new file counts towards the limit and a failed write
  // deletes nothing.
  prune_replays(dir_, kReplaysKept);
  return path;
}

std::filesystem::path ReplayRecorder::keep() {
  // A folder of its own: prune_replays does not look into subfolders, so these are neither counted
  // nor removed by it.
  const std::filesystem::path path = dir_ / "kept" / file_name(replay_);
  if (!write_file(path, replay_.to_json())) {
    log().warning("replay: cannot write " + path.string());
    return {};
  }
  log().info("replay kept as " + path.string());
  return path;
}

void prune_replays(const std::filesystem::path& dir, int keep) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With the error code given, a folder that cannot be opened yields no entries instead of
  // throwing, and nothing is removed.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  if (static_cast<int>(files.size()) <= keep) return;
  std::sort(files.begin(), files.end());
  // The oldest names come first: with 12 files and keep at 10, i runs over 0 and 1 and the ten
  // newest stay. A file that cannot be removed is passed over.
  for (std::size_t i = 0; i + keep < files.size(); ++i) std::filesystem::remove(files[i], ec);
}

}  // namespace brack
