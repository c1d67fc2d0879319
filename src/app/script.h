// Scripted runs: timed actions fed into the frame's input step.
//   {"actions": [{"frame": 10, "touch": {"finger": 0, "phase": "began", "x": 100, "y": 200}},
//                {"frame": 12, "key": "F", "down": true},
//                {"frame": 20, "click": "Canvas/StartButton"},
//                {"frame": 30, "send": {"tag": "Player", "message": "make_damage", "arg": 10}},
//                {"frame": 31, "send": {"tag": "enemy_soldier", "message": "start_shooting", "all": true}},
//                {"frame": 40, "pref": {"key": "total_coins", "int": 500}},
//                {"frame": 50, "time_scale": 0.5},
//                {"frame": 60, "dump": "after_hit"},
//                {"frame": 65, "dump": "player", "only": ["Carrier/Player", "tag:enemy_soldier"]},
//                {"frame": 61, "axis": "Pad RightX", "value": 0.5},
//                {"frame": 70, "focus": false}]}
// A dump with "only" holds just the objects named (with what is under them)
// and those of the tags given, for a run that takes hundreds of snapshots.
// An axis holds its value for that frame only, as the input feeds write
// them; focus is the window losing (false) or gaining (true) the focus.
// Frames count from 0 (the first frame run). Touch positions are screen
// pixels, origin bottom-left.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/service.h"
#include "platform/core/value.h"
#include "platform/input/input.h"

namespace brack {

struct ScriptAction {
  enum class Kind { touch, key, click, send, pref, time_scale, dump, axis, focus };
  long long frame = 0;
  Kind kind = Kind::touch;
  // touch
  int finger = 0;
  TouchPhase phase = TouchPhase::began;
  Vec2 position{0.0f};
  // key / click / dump label / send target / pref key
  std::string name;
  bool down = true;
  // send
  bool by_tag = true;
  bool all = false;
  std::string message;
  Value arg;
  // pref: int, float or string
  Value pref_value;
  float time_scale = 1.0f;
  float axis_value = 0.0f;
  // dump: object paths and "tag:NAME"s kept; empty keeps every object
  std::vector<std::string> only;
};

// A snapshot the script asks for this frame.
struct DumpRequest {
  std::string label;
  std::vector<std::string> only;
};

// Parses and checks a script; false with one line in `error`.
bool parse_script(const nlohmann::json& j, std::vector<ScriptAction>& out, std::string& error);
bool load_script(const std::string& file, std::vector<ScriptAction>& out, std::string& error);

// Applies each action in its frame's input step; dump labels due this frame
// are collected for the harness, which writes them after the frame.
class ScriptFeed : public EngineService {
 public:
  explicit ScriptFeed(std::vector<ScriptAction> actions);
  void on_input(World& world) override;
  std::vector<DumpRequest> take_dump_requests();
  bool finished() const { return next_ >= actions_.size(); }
  long long last_frame() const { return actions_.empty() ? -1 : actions_.back().frame; }

 private:
  void apply(World& world, const ScriptAction& a);
  std::vector<ScriptAction> actions_;
  std::size_t next_ = 0;
  std::vector<DumpRequest> dumps_;
};

}  // namespace brack
