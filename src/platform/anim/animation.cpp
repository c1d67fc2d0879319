/*
 * Plays the clips of a set by name on an object's parts and mixes those that run at once by
 * weight. states has one entry per clip in the order of set_->clips, and the methods use that
 * shared index to get from a name to both. play, cross_fade and stop only change the states;
 * advance then moves times and weights, mixes the poses and writes the result. Giving a new set
 * rebuilds the states and pose buffers through reset_states.
 */
#include "platform/anim/animation.h"

#include <cmath>

#include "platform/anim/anim_content.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

bool FieldCodec<ClipSetRef>::read(const nlohmann::json& j, ClipSetRef& out,
                                  FieldReadContext& ctx) {
  // Null and an empty string both mean no clips, and write gives null back for that, so an unset
  // field survives a round trip.
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
    out = {};
    return true;
  }
  if (!j.is_string()) return ctx.fail(std::string("expected a clip file path, found ") + json_kind(j));
  const std::string& path = j.get_ref<const std::string&>();
  std::string error;
  auto set = load_clip_set(ctx.content, path, error);
  if (!set) return ctx.fail("clips \"" + path + "\": " + error);
  out.path = path;
  out.set = std::move(set);
  return true;
}

void Animation::reflect(TypeBuilder<Animation>& t) {
  t.field("clips", &Animation::clips)
      .field("clip", &Animation::clip)
      .field("play_automatically", &Animation::play_automatically)
      .field("states", &Animation::states);
}
BRACK_REGISTER(Animation)

void Animation::awake() {
  if (!clips.set) return;
  // Taken out first because reset_states clears states and rebuilds them from the set.
  std::vector<ClipState> given = std::move(states);
  set_ = clips.set;
  reset_states();
  // A clone carries on where its original was.
  for (ClipState& g : given) {
    // Matched by name, not position, so the given states may come in another order or cover only
    // some clips; the rest keep their defaults.
    int i = find(g.name);
    if (i < 0) {
      log().error(describe() + ": \"" + clips.path + "\" has no clip \"" + g.name + "\"");
      continue;
    }
    states[static_cast<std::size_t>(i)] = std::move(g);
  }
  // Given states already say what plays, so a clone of a stopped animation does not start again.
  // Moving elements out of given left its size alone, so this test still sees them.
  if (play_automatically && !clip.empty() && given.empty()) {
    if (find(clip) < 0)
      log().error(describe() + ": \"" + clips.path + "\" has no clip \"" + clip + "\"");
    else
      play(clip);
  }
}

bool Animation::set_clips(const std::string& path) {
  std::string error;
  auto set = load_clip_set(world().content(), path, error);
  // A failed load returns before anything is assigned, so the old clips keep playing.
  if (!set) {
    log().error(describe() + ": clips \"" + path + "\": " + error);
    return false;
  }
  clips.path = path;
  clips.set = set;
  set_ = std::move(set);
  reset_states();
  return true;
}

void Animation::set_clip_set(std::shared_ptr<const ClipSet> set) {
  clips.path = set ? set->file : std::string();
  clips.set = set;
  set_ = std::move(set);
  reset_states();
}

// Set set_ before calling this. Playback, fades and clip speeds all go back to their defaults.
void Animation::reset_states() {
  states.clear();
  if (!set_) return;
  states.reserve(set_->clips.size());
  for (const AnimClip& c : set_->clips) {
    ClipState s;
    s.name = c.name;
    states.push_back(std::move(s));
  }
  prepare_pose(*set_);
}

int Animation::find(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animation::find_or_warn(std::string_view name, const char* op) {
  int i = find(name);
  if (i < 0) warn_once(std::string(op) + ": no clip \"" + std::string(name) + "\"");
  return i;
}

void Animation::stop_state(ClipState& s) {
  s.time = 0.0f;
  s.weight = s.target_weight = s.fade_rate = 0.0f;
  s.playing = s.enabled = false;
}

// The clip index comes from the address of s, so s must be an element of states and not a copy.
void Animation::start_state(ClipState& s) {
  std::size_t i = static_cast<std::size_t>(&s - states.data());
  const AnimClip& c = set_->clips[i];
  // Going on from where it is unless it stopped or ran to its end.
  if (!s.playing && (!s.enabled || (!c.loop && s.time >= c.length))) s.time = 0.0f;
  s.playing = s.enabled = true;
}

bool Animation::play(std::string_view name) {
  int i = find_or_warn(name, "play");
  if (i < 0) return false;
  for (std::size_t k = 0; k < states.size(); ++k)
    if (static_cast<int>(k) != i) stop_state(states[k]);
  // This state was left out of the stopping loop, so start_state still sees whether it was playing
  // and can keep its time.
  ClipState& s = states[static_cast<std::size_t>(i)];
  start_state(s);
  s.weight = s.target_weight = 1.0f;
  s.fade_rate = 0.0f;
  return true;
}

bool Animation::cross_fade(std::string_view name, float duration) {
  // The negated test also sends NaN to play, along with zero and negative durations, so the
  // division below never sees 0.
  if (!(duration > 0.0f)) return play(name);
  int i = find_or_warn(name, "cross_fade");
  if (i < 0) return false;
  // Fades cover one unit of weight in duration seconds: 0.25 s gives a rate of 4 per second, so a
  // clip now at weight 0.5 is out after 0.125 s.
  float rate = 1.0f / duration;
  for (std::size_t k = 0; k < states.size(); ++k) {
    ClipState& o = states[k];
    if (static_cast<int>(k) == i || !o.enabled) continue;
    o.target_weight = 0.0f;
    o.fade_rate = rate;
  }
  ClipState& s = states[static_cast<std::size_t>(i)];
  start_state(s);
  s.target_weight = 1.0f;
  s.fade_rate = rate;
  return true;
}

void Animation::stop() {
  for (ClipState& s : states) stop_state(s);
}

void Animation::stop(std::string_view name) {
  int i = find(name);
  if (i >= 0) stop_state(states[static_cast<std::size_t>(i)]);
}

bool Animation::is_playing() const {
  for (const ClipState& s : states)
    if (s.playing) return true;
  return false;
}

bool Animation::is_playing(std::string_view name) const {
  int i = find(name);
  return i >= 0 && states[static_cast<std::size_t>(i)].playing;
}

float Animation::normalized_time(std::string_view name) const {
  int i = find(name);
  if (i < 0) return 0.0f;
  return states[static_cast<std::size_t>(i)].time / set_->clips[static_cast<std::size_t>(i)].length;
}

void Animation::set_normalized_time(std::string_view name, float value) {
  int i = find_or_warn(name, "set_normalized_time");
  if (i < 0 || !std::isfinite(value)) return;
  const AnimClip& c = set_->clips[static_cast<std::size_t>(i)];
  // There is no upper clamp: 2.5 on a looping clip of 2 s sets 5 s, two whole loops and a half.
  // Only the time moves, so a stopped clip stays stopped.
  states[static_cast<std::size_t>(i)].time = std::max(0.0f, value) * c.length;
}

float Animation::length(std::string_view name) const {
  int i = find(name);
  return i < 0 ? 0.0f : set_->clips[static_cast<std::size_t>(i)].length;
}

float Animation::clip_speed(std::string_view name) const {
  int i = find(name);
  return i < 0 ? 0.0f : states[static_cast<std::size_t>(i)].speed;
}

void Animation::set_clip_speed(std::string_view name, float value) {
  int i = find_or_warn(name, "set_clip_speed");
  if (i >= 0 && std::isfinite(value)) states[static_cast<std::size_t>(i)].speed = value;
}

float Animation::weight(std::string_view name) const {
  int i = find(name);
  return i < 0 ? 0.0f : states[static_cast<std::size_t>(i)].weight;
}

void Animation::advance(float dt) {
  if (!set_) return;
  float total = 0.0f;
  for (std::size_t i = 0; i < states.size(); ++i) {
    ClipState& s = states[i];
    if (!s.enabled) continue;
    const AnimClip& c = set_->clips[i];
    if (s.playing) {
      s.time += dt * s.speed;
      if (!c.loop && s.time >= c.length) {
        s.time = c.length;
        s.playing = false;  // holds its last pose
      } else if (!c.loop && s.time <= 0.0f && s.speed < 0.0f) {
        s.time = 0.0f;
        s.playing = false;
      }
    }
    if (s.weight != s.target_weight)
      s.weight = move_towards(s.weight, s.target_weight, s.fade_rate * dt);
    // Both must be 0: a clip fading in also starts at weight 0, but its target of 1 keeps it
    // alive.
    if (s.target_weight <= 0.0f && s.weight <= 0.0f) {
      stop_state(s);
      continue;
    }
    total += s.weight;
  }
  // Comes after the loop so that times and fades still run for a set that animates no parts.
  if (set_->part_names.empty()) return;

  // A weighted mean of the clips; what their weights leave short of 1 is the
  // rest pose, so a clip fading in from nothing starts from rest.
  reset_pose(pose_);
  // acc is the weight already in pose_, starting with the rest pose's share. Weights 0.3 and 0.5
  // start it at 0.2; the blends use 0.3 / 0.5 = 0.6 and 0.5 / 1 = 0.5, leaving shares of 0.2, 0.3
  // and 0.5. Above a total of 1 it starts at 0 and the weights are scaled down to fit.
  float acc = std::max(0.0f, 1.0f - total);
  for (std::size_t i = 0; i < states.size(); ++i) {
    const ClipState& s = states[i];
    if (!s.enabled || s.weight <= 0.0f) continue;
    const AnimClip& c = set_->clips[i];
    // Wrapped only for sampling, so s.time keeps counting whole loops. floor also handles a clip
    // run backwards: -0.25 s in a 1 s clip samples at 0.75 s.
    float t = c.loop ? s.time - std::floor(s.time / c.length) * c.length : s.time;
    c.sample(t, scratch_);
    acc += s.weight;
    blend_pose(pose_, scratch_, s.weight / acc);
  }
  write_pose(*set_);
}

}  // namespace brack
