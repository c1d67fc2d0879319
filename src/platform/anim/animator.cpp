/*
 * Runs an animation state machine in which parameters set by game code steer transitions between
 * states that play clips. advance moves the current state's time and looks for a transition, or
 * carries on a blend already under way, then writes the resulting pose. current_ and next_ index
 * graph_->states, with -1 for none, and next_ >= 0 means a blend is running. The public state
 * fields are copies that sync_fields refreshes; awake reads the starting state and time from them,
 * and later changes go through play.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/anim/anim_content.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

bool FieldCodec<AnimatorController>::read(const nlohmann::json& j, AnimatorController& out,
                                          FieldReadContext& ctx) {
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
    out = {};
    return true;
  }
  if (!j.is_string())
    return ctx.fail(std::string("expected an animator path, found ") + json_kind(j));
  const std::string& path = j.get_ref<const std::string&>();
  std::string error;
  auto graph = load_animator_graph(ctx.content, path, error);
  if (!graph) return ctx.fail("animator \"" + path + "\": " + error);
  out.path = path;
  out.graph = std::move(graph);
  return true;
}

bool FieldCodec<AnimatorParameters>::read(const nlohmann::json& j, AnimatorParameters& out,
                                          FieldReadContext& ctx) {
  if (!j.is_object())
    return ctx.fail(std::string("expected an object of parameter values, found ") +
                    json_kind(j));
  // Filled aside and moved over at the end, so a bad value leaves out untouched.
  AnimatorParameters read;
  for (auto it = j.begin(); it != j.end(); ++it) {
    FieldReadContext::Scope scope(ctx, it.key());
    AnimatorParam p;
    p.name = it.key();
    if (it.value().is_boolean()) {
      p.is_bool = true;
      // Bools share the float slot as 1 or 0; is_bool remembers the kind, so write can give a bool
      // back.
      p.value = it.value().get<bool>() ? 1.0f : 0.0f;
    } else if (it.value().is_number()) {
      p.is_bool = false;
      std::string problem;
      if (!json_to_float(it.value(), p.value, problem)) return ctx.fail(problem);
    } else {
      return ctx.fail(std::string("expected a bool or a number, found ") + json_kind(it.value()));
    }
    read.list.push_back(std::move(p));
  }
  out = std::move(read);
  return true;
}

nlohmann::json FieldCodec<AnimatorParameters>::write(const AnimatorParameters& v,
                                                     FieldWriteContext&) {
  nlohmann::json o = nlohmann::json::object();
  for (const AnimatorParam& p : v.list) {
    if (p.is_bool) o[p.name] = p.value != 0.0f;
    else o[p.name] = p.value;
  }
  return o;
}

void Animator::reflect(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller)
      .field("speed", &Animator::speed)
      .field("parameters", &Animator::parameters)
      .field("current_state", &Animator::current_state)
      .field("current_tag", &Animator::current_tag)
      .field("normalized_time", &Animator::normalized_time)
      .field("next_state", &Animator::next_state);
}
BRACK_REGISTER(Animator)

void Animator::awake() {
  if (!controller.graph) return;
  graph_ = controller.graph;
  // Values the scene (or a cloned animator) gave win over the graph's
  // defaults; the state to start in likewise.
  AnimatorParameters given = std::move(parameters);
  // Copied before reset_to_graph, which enters the default state and so overwrites both fields
  // through sync_fields.
  std::string start_state = current_state;
  float start_time = normalized_time;
  reset_to_graph();
  for (const AnimatorParam& p : given.list) {
    int i = parameter_index(p.name);
    if (i < 0) {
      log().error(describe() + ": \"" + controller.path + "\" has no parameter \"" + p.name + "\"");
      continue;
    }
    AnimatorParam& mine = parameters.list[static_cast<std::size_t>(i)];
    // A value of the wrong kind is reported and dropped, leaving the graph's default in place.
    if (mine.is_bool != p.is_bool) {
      log().error(describe() + ": parameter \"" + p.name + "\" is a " +
                  (mine.is_bool ? "bool" : "float") + " parameter");
      continue;
    }
    mine.value = p.value;
  }
  if (!start_state.empty()) {
    int s = graph_->find_state(start_state);
    if (s < 0) {
      log().error(describe() + ": \"" + controller.path + "\" has no state \"" + start_state +
                  "\"");
    } else {
      const AnimatorStateDef& def = graph_->states[static_cast<std::size_t>(s)];
      // The field holds a fraction of the state's length, while enter wants seconds: 0.5 in a 2 s
      // state starts at 1 s.
      enter(s, std::max(0.0f, start_time) * def.length);
    }
  }
}

bool Animator::set_controller(const std::string& path) {
  std::string error;
  auto graph = load_animator_graph(world().content(), path, error);
  // A failed load leaves the present graph, parameters and state running.
  if (!graph) {
    log().error(describe() + ": animator \"" + path + "\": " + error);
    return false;
  }
  controller.path = path;
  controller.graph = graph;
  graph_ = std::move(graph);
  reset_to_graph();
  return true;
}

void Animator::set_graph(std::shared_ptr<const AnimatorGraph> graph) {
  controller.path = graph ? graph->file : std::string();
  controller.graph = graph;
  graph_ = std::move(graph);
  reset_to_graph();
}

// Throws away all parameter values and any blend, then starts in the default state. The caller
// sets graph_ first; with none, the state fields are cleared.
void Animator::reset_to_graph() {
  parameters.list.clear();
  current_ = next_ = -1;
  current_time_ = next_time_ = blend_elapsed_ = blend_duration_ = 0.0f;
  if (!graph_) {
    sync_fields();
    return;
  }
  parameters.list.reserve(graph_->parameters.size());
  // The order must match the graph's, because condition_holds uses a condition's param as an index
  // straight into this list.
  for (const AnimatorParamDef& d : graph_->parameters)
    parameters.list.push_back({d.name, d.is_bool, d.default_value});
  prepare_pose(*graph_->clips);
  enter(graph_->default_state, 0.0f);
}

// Cuts to a state at once and ends any blend. The index is taken by value, so advance can pass
// next_ even though it is reset here.
void Animator::enter(int state, float seconds) {
  current_ = state;
  current_time_ = seconds;
  next_ = -1;
  next_time_ = blend_elapsed_ = blend_duration_ = 0.0f;
  sync_fields();
}

void Animator::sync_fields() {
  if (current_ < 0) {
    current_state.clear();
    current_tag.clear();
    next_state.clear();
    normalized_time = 0.0f;
    return;
  }
  const AnimatorStateDef& s = graph_->states[static_cast<std::size_t>(current_)];
  // Assigning only on change keeps the per-frame step free of allocations.
  if (current_state != s.name) current_state = s.name;
  if (current_tag != s.tag) current_tag = s.tag;
  // Not clamped or wrapped, so a looping state rises past 1 and its whole part counts the loops.
  normalized_time = normalized(current_, current_time_);
  if (next_ < 0) {
    if (!next_state.empty()) next_state.clear();
  } else if (next_state != graph_->states[static_cast<std::size_t>(next_)].name) {
    next_state = graph_->states[static_cast<std::size_t>(next_)].name;
  }
}

bool Animator::play(std::string_view state, float at_normalized_time) {
  if (!graph_) return false;
  int s = graph_->find_state(state);
  if (s < 0) {
    warn_once("no state \"" + std::string(state) + "\"");
    return false;
  }
  // Playing the state that is already current restarts it at the given time. Negative times count
  // as 0.
  enter(s, std::max(0.0f, at_normalized_time) * graph_->states[static_cast<std::size_t>(s)].length);
  return true;
}

int Animator::parameter_index(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.list.size(); ++i)
    if (parameters.list[i].name == name) return static_cast<int>(i);
  return -1;
}

// Finds a parameter for writing and returns null for an unknown name or the wrong kind, so the
// setters simply skip the write.
AnimatorParam* Animator::param(std::string_view name, bool want_bool, const char* op) {
  int i = parameter_index(name);
  if (i < 0) {
    // With no graph to define parameters, a missing name is no mistake in the call, so it stays
    // quiet.
    if (graph_) warn_once(std::string(op) + ": no parameter \"" + std::string(name) + "\"");
    return nullptr;
  }
  AnimatorParam& p = parameters.list[static_cast<std::size_t>(i)];
  if (p.is_bool != want_bool) {
    warn_once(std::string(op) + ": \"" + std::string(name) + "\" is a " +
              (p.is_bool ? "bool" : "float") + " parameter");
    return nullptr;
  }
  return &p;
}

void Animator::set_bool(std::string_view name, bool value) {
  if (AnimatorParam* p = param(name, true, "set_bool")) p->value = value ? 1.0f : 0.0f;
}

void Animator::set_float(std::string_view name, float value) {
  // Stored NaN would make both the above and below conditions false, so such a value is refused
  // and the old one kept.
  if (!std::isfinite(value)) {
    warn_once("set_float: \"" + std::string(name) + "\" given a value that is not finite");
    return;
  }
  if (AnimatorParam* p = param(name, false, "set_float")) p->value = value;
}

// Unlike the setters, the getters give no warning: an unknown name or a float parameter reads as
// false.
bool Animator::get_bool(std::string_view name) const {
  int i = parameter_index(name);
  return i >= 0 && parameters.list[static_cast<std::size_t>(i)].is_bool &&
         parameters.list[static_cast<std::size_t>(i)].value != 0.0f;
}

float Animator::get_float(std::string_view name) const {
  int i = parameter_index(name);
  if (i < 0 || parameters.list[static_cast<std::size_t>(i)].is_bool) return 0.0f;
  return parameters.list[static_cast<std::size_t>(i)].value;
}

float Animator::state_step(int state, float dt) const {
  return dt * graph_->states[static_cast<std::size_t>(state)].speed;
}

float Animator::normalized(int state, float seconds) const {
  return seconds / graph_->states[static_cast<std::size_t>(state)].length;
}

bool Animator::condition_holds(const AnimatorCondition& c) const {
  float v = parameters.list[static_cast<std::size_t>(c.param)].value;
  switch (c.op) {
    // Compares truth, not numbers, so any two nonzero values are equal. The other two tests are
    // strict: a value exactly at the threshold is neither above nor below.
    case AnimatorCondition::Op::equals: return (v != 0.0f) == (c.value != 0.0f);
    case AnimatorCondition::Op::above: return v > c.value;
    case AnimatorCondition::Op::below: return v < c.value;
  }
  return false;
}

// before and after are the normalised times around this step, both counting whole loops.
bool Animator::exit_time_met(const AnimatorTransitionDef& t, float before, float after) const {
  if (!t.has_exit_time) return true;
  const AnimatorStateDef& s = graph_->states[static_cast<std::size_t>(current_)];
  // Once past its exit time a state that does not loop keeps meeting it, so a condition that turns
  // true later can still start the transition.
  if (!s.loop) return after >= t.exit_time;
  // A looping state meets its exit time once per loop, as the time passes
  // exit_time, exit_time + 1, ...
  if (after < t.exit_time) return false;
  if (before < t.exit_time) return true;
  // Met when the step crosses a loop's exit point. With exit_time 0.75, going from 1.7 to 1.8
  // moves the floor from 0 to 1 and is met; going from 1.8 to 1.9 stays at 1 and is not.
  return std::floor(before - t.exit_time) < std::floor(after - t.exit_time);
}

void Animator::evaluate_transitions(float before, float after) {
  // The order of leaving is the priority: the first transition that passes wins and the rest are
  // not looked at.
  for (int index : graph_->leaving[static_cast<std::size_t>(current_)]) {
    const AnimatorTransitionDef& t = graph_->transitions[static_cast<std::size_t>(index)];
    if (!exit_time_met(t, before, after)) continue;
    // Starts true, so a transition without conditions depends on its exit time alone, or fires at
    // once if it has none.
    bool all = true;
    for (const AnimatorCondition& c : t.conditions) all = all && condition_holds(c);
    if (!all) continue;
    start_transition(t);
    // Must stop here: a transition without duration has already changed current_, which
    // exit_time_met reads.
    return;
  }
}

void Animator::start_transition(const AnimatorTransitionDef& t) {
  // Switching at once here means a running blend has a duration above 0, which the division in
  // advance needs.
  if (t.duration <= 0.0f) {
    enter(t.to, 0.0f);
    return;
  }
  // current_ stays the old state until the blend ends, and its transitions are not evaluated
  // meanwhile.
  next_ = t.to;
  next_time_ = 0.0f;
  blend_elapsed_ = 0.0f;
  blend_duration_ = t.duration;
  sync_fields();
}

void Animator::sample_state(int state, float seconds, std::span<PartPose> out) const {
  const AnimatorStateDef& s = graph_->states[static_cast<std::size_t>(state)];
  // A state without a clip shows the rest pose, so blending into it eases the parts back to rest.
  if (s.clip < 0) {
    reset_pose(out);
    return;
  }
  const AnimClip& clip = graph_->clips->clips[static_cast<std::size_t>(s.clip)];
  // The clip is stretched over the state's length.
  float n = seconds / s.length;
  // A looping state keeps the fraction, others stop at the end. At 3 s in a 2 s state with a 0.5 s
  // clip, n is 1.5: looping samples at 0.25 s, otherwise at 0.5 s, the clip's last pose.
  float t = s.loop ? (n - std::floor(n)) * clip.length : std::min(n, 1.0f) * clip.length;
  clip.sample(t, out);
}

void Animator::advance(float dt) {
  if (!graph_ || current_ < 0) return;
  float step = dt * speed * graph_->speed;
  // Negative and NaN products are turned away too, so a blend never runs backwards.
  if (!(step > 0.0f)) return;  // speed 0 holds the animator where it is

  if (next_ >= 0) {
    current_time_ += state_step(current_, step);
    next_time_ += state_step(next_, step);
    // Leaves out the states' own speeds, so they do not change how long a blend takes. The
    // animator's and graph's speeds do: at a combined speed of 2, a 0.4 s blend ends in 0.2 s.
    blend_elapsed_ += step;
    if (blend_elapsed_ >= blend_duration_) {
      // The state blended into takes over; its own transitions are looked at
      // from the next step on, so game code sees it as current first.
      enter(next_, next_time_);
    }
  } else {
    // Taken before the time moves, as exit_time_met needs both ends of the step to notice a
    // crossing.
    float before = normalized(current_, current_time_);
    current_time_ += state_step(current_, step);
    evaluate_transitions(before, normalized(current_, current_time_));
  }
  // Needed even when no state changed, because normalized_time moves on each step. It comes before
  // the return below so a graph without parts still reports its state.
  sync_fields();

  if (graph_->clips->part_names.empty()) return;
  // Sampled after the transitions, so a switch without a blend shows the new state's pose in this
  // same step.
  sample_state(current_, current_time_, pose_);
  if (next_ >= 0) {
    sample_state(next_, next_time_, scratch_);
    // The share stays below 1, because a blend that reached its duration was already ended by
    // enter. On the step that starts a blend it is 0, still wholly the old state.
    blend_pose(pose_, scratch_, blend_elapsed_ / blend_duration_);
  }
  write_pose(*graph_->clips);
}

}  // namespace brack
