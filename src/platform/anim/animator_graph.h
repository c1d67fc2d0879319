// Animator graphs: the state machine an Animator runs, read from
// content/animators/NAME.json (an AnimatorRef "animators/NAME"):
//
//   {"clips": "animators/demo_soldier.clips",      (or the clips inline, clip.h)
//    "parameters": {"walking": false, "move_speed": 0.0},
//    "default_state": "idle",
//    "states": [
//      {"name": "idle", "tag": "idle_tag", "clip": "idle"},
//      {"name": "fire", "tag": "firing_stand_tag", "clip": "fire", "length": 0.6,
//       "speed": 1.0, "loop": false}],
//    "transitions": [
//      {"from": "idle", "to": "walk", "duration": 0.2,
//       "conditions": [{"param": "walking", "equals": true},
//                      {"param": "move_speed", "above": 0.1}]},
//      {"from": "fire", "to": "idle", "has_exit_time": true, "exit_time": 0.9},
//      {"from": "any", "to": "death", "conditions": [{"param": "dead", "equals": true}],
//       "duration": 0.1, "can_transition_to_self": false}]}
//
// Parameters: a JSON bool makes a bool parameter, a number a float one; the
// value is its default. States: "name" (unique, not "any"), "tag" (may be
// shared), "clip" (optional: a state without one holds the rest pose),
// "length" in seconds (defaults to the clip's, else 1; the clip is stretched
// to it), "speed" (1), "loop" (defaults to the clip's loop flag, else false).
// "default_state" defaults to the first state. "speed" (1) is the graph's
// overall playback speed; the Animator's own speed multiplies it.
//
// Transitions: "from" a state name or "any"; "to" a state; "conditions" all
// of which must hold: {"param", "equals": bool} for bools, {"param",
// "above": x} or {"param", "below": x} for floats (strict). "has_exit_time"
// (false) with "exit_time" (normalised, 1 when left out): the transition
// cannot fire before the state's normalised time reaches it; on a looping
// state an exit time below 1 is met each loop as the time passes that point.
// "duration" is the blend in seconds (0.25 when left out; 0 switches at once).
// A transition needs conditions or an exit time. Transitions from "any" are
// tried first, then those of the current state, in file order; the first
// that holds fires. A transition from "any" does not fire into the state the
// animator is already in unless "can_transition_to_self" is set. A blend in
// progress is not interrupted.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip.h"

namespace brack {

struct AnimatorParamDef {
  std::string name;
  bool is_bool = true;
  float default_value = 0.0f;  // bools as 0 or 1
};

struct AnimatorStateDef {
  std::string name;
  std::string tag;
  int clip = -1;  // index into the clip set, -1 for none
  float length = 1.0f;
  float speed = 1.0f;
  bool loop = false;
};

struct AnimatorCondition {
  enum class Op { equals, above, below };
  int param = 0;
  Op op = Op::equals;
  float value = 0.0f;  // the bool compared against as 0 or 1
};

struct AnimatorTransitionDef {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool has_exit_time = false;
  float exit_time = 1.0f;
  float duration = 0.25f;
  bool can_transition_to_self = false;
};

struct AnimatorGraph {
  std::string file;  // for messages
  std::shared_ptr<const ClipSet> clips;
  std::vector<AnimatorParamDef> parameters;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> transitions;  // "any" ones first, then file order
  std::size_t any_count = 0;                       // how many of them come from "any"
  // For each state, the transitions that may leave it, in the order tried:
  // indexes into `transitions`.
  std::vector<std::vector<int>> leaving;
  int default_state = 0;
  float speed = 1.0f;  // overall playback speed, times the Animator's own

  int find_state(std::string_view name) const;
  int find_parameter(std::string_view name) const;
};

// Loads the clips a graph names by path; returns null with `error` set.
using ClipSetLoader = std::shared_ptr<const ClipSet> (*)(void* context, const std::string& path,
                                                         std::string& error);

// Reads a graph from parsed JSON. `load_clips` resolves a "clips" path (null
// allows only inline clips). Null with `error` one line "FILE: PATH: problem".
std::shared_ptr<AnimatorGraph> parse_animator_graph(const nlohmann::json& j,
                                                    const std::string& file,
                                                    std::string& error,
                                                    ClipSetLoader load_clips = nullptr,
                                                    void* loader_context = nullptr);
// The same from text (tests, tools); JSON syntax errors are reported too.
std::shared_ptr<AnimatorGraph> parse_animator_graph_text(std::string_view text,
                                                         const std::string& file,
                                                         std::string& error);

}  // namespace brack
