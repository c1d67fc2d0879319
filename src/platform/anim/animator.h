// Animator: runs an animator graph (animator_graph.h) on the part objects
// under its own object. Game code sets bool and float parameters and reads
// the current state of layer 0 (the only layer): its name, tag and
// normalised time.
//
// While a blend is in progress the current state is still the one being left;
// the state blended into becomes current when the blend completes. A state's
// normalised time is its time in state over its length, times its speed and
// the overall speed; it keeps rising past 1 (a looping state counts its loops
// in the whole part, a non-looping one holds its last pose).
//
// Scene fields: "controller" (an animator graph path; the graph is checked
// when the scene loads), "speed" (1), "parameters" ({"name": value} to start
// from other values than the graph's defaults), "current_state" and
// "normalized_time" (where to start). "current_tag" and "next_state" are
// running state shown in the state dump.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator_graph.h"
#include "platform/core/type_registry.h"

namespace brack {

// A checked animator graph, by content path.
struct AnimatorController {
  std::string path;
  std::shared_ptr<const AnimatorGraph> graph;
  bool empty() const { return !graph; }
};

template <>
struct FieldCodec<AnimatorController> {
  static const char* kind() { return "animator"; }
  static bool read(const nlohmann::json& j, AnimatorController& out, FieldReadContext& ctx);
  static nlohmann::json write(const AnimatorController& v, FieldWriteContext&) {
    return v.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path);
  }
};

struct AnimatorParam {
  std::string name;
  bool is_bool = true;
  float value = 0.0f;  // bools as 0 or 1
};

// The parameter values, written as {"name": value} in the state dump.
struct AnimatorParameters {
  std::vector<AnimatorParam> list;
};

template <>
struct FieldCodec<AnimatorParameters> {
  static const char* kind() { return "parameters"; }
  static bool read(const nlohmann::json& j, AnimatorParameters& out, FieldReadContext& ctx);
  static nlohmann::json write(const AnimatorParameters& v, FieldWriteContext&);
};

class Animator : public AnimPlayer {
  BRACK_BEHAVIOUR(Animator)
 public:
  static void reflect(TypeBuilder<Animator>& t);

  void awake() override;
  void advance(float dt) override;

  // Replaces the graph (by content path, or an already parsed one); the
  // animator starts over in the graph's default state with its defaults.
  bool set_controller(const std::string& path);
  void set_graph(std::shared_ptr<const AnimatorGraph> graph);
  const AnimatorGraph* graph() const { return graph_.get(); }
  // One of the graph's clips by name (its length, for instance); null when
  // there is none.
  const AnimClip* clip(std::string_view name) const {
    return graph_ && graph_->clips ? graph_->clips->clip(name) : nullptr;
  }

  // Parameters. An unknown name, or a bool asked of a float parameter or the
  // other way round, is a warning (once per name) and changes nothing.
  void set_bool(std::string_view name, bool value);
  void set_float(std::string_view name, float value);
  bool get_bool(std::string_view name) const;
  float get_float(std::string_view name) const;
  int parameter_index(std::string_view name) const;  // -1 when none

  // Layer 0.
  const std::string& state_name() const { return current_state; }
  const std::string& state_tag() const { return current_tag; }
  float state_normalized_time() const { return normalized_time; }
  bool is_name(std::string_view name) const { return graph_ && current_state == name; }
  bool is_tag(std::string_view tag) const { return graph_ && current_tag == tag; }
  bool in_transition() const { return next_ >= 0; }
  // Jumps to a state at once (no blend), at a normalised time.
  bool play(std::string_view state, float at_normalized_time = 0.0f);

  // Fields.
  AnimatorController controller;
  float speed = 1.0f;
  AnimatorParameters parameters;
  std::string current_state;
  std::string current_tag;
  float normalized_time = 0.0f;
  std::string next_state;  // being blended into; empty when no blend runs

 private:
  void reset_to_graph();
  void enter(int state, float seconds);
  float state_step(int state, float dt) const;
  float normalized(int state, float seconds) const;
  bool condition_holds(const AnimatorCondition& c) const;
  bool exit_time_met(const AnimatorTransitionDef& t, float before, float after) const;
  void evaluate_transitions(float before, float after);
  void start_transition(const AnimatorTransitionDef& t);
  void sample_state(int state, float seconds, std::span<PartPose> out) const;
  void sync_fields();
  AnimatorParam* param(std::string_view name, bool want_bool, const char* op);

  std::shared_ptr<const AnimatorGraph> graph_;
  int current_ = -1;
  float current_time_ = 0.0f;  // seconds in state, already scaled by speeds
  int next_ = -1;
  float next_time_ = 0.0f;
  float blend_elapsed_ = 0.0f;
  float blend_duration_ = 0.0f;
};

}  // namespace brack
