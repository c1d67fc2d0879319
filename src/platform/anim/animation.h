// Animation: plain clips played by name on the part objects under its own
// object, without a state machine (guns, props, fades).
//
// play(name) stops every other clip and plays this one at full weight; a
// clip that is already playing goes on from where it is, a stopped or
// finished one starts from its beginning. cross_fade(name, seconds) fades
// this clip in and every other one out over that time; a clip whose weight
// reaches 0 stops. stop() rewinds. A non-looping clip that reaches its end
// stops playing and holds its last pose at normalised time 1 until it is
// played again, faded out or stopped, so a check for "past 0.9" cannot miss
// it on a long frame.
//
// Scene fields: "clips" (a clip file or an animator graph whose clips to
// use; checked when the scene loads), "clip" (the clip played when it
// starts, if "play_automatically"), and "states", the running state of every
// clip (shown in the state dump, and read back by clones).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/clip.h"
#include "platform/core/type_registry.h"

namespace brack {

// A checked clip set, by content path.
struct ClipSetRef {
  std::string path;
  std::shared_ptr<const ClipSet> set;
  bool empty() const { return !set; }
};

template <>
struct FieldCodec<ClipSetRef> {
  static const char* kind() { return "clips"; }
  static bool read(const nlohmann::json& j, ClipSetRef& out, FieldReadContext& ctx);
  static nlohmann::json write(const ClipSetRef& v, FieldWriteContext&) {
    return v.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path);
  }
};

// One clip's playback.
struct ClipState {
  std::string name;
  float time = 0.0f;  // seconds into the clip
  float speed = 1.0f;
  float weight = 0.0f;
  float target_weight = 0.0f;
  float fade_rate = 0.0f;  // weight per second towards the target
  bool playing = false;
  bool enabled = false;  // contributes to the pose (playing, holding or fading)

  static void reflect(StructFields<ClipState>& f) {
    f.field("name", &ClipState::name)
        .field("time", &ClipState::time)
        .field("speed", &ClipState::speed)
        .field("weight", &ClipState::weight)
        .field("target_weight", &ClipState::target_weight)
        .field("fade_rate", &ClipState::fade_rate)
        .field("playing", &ClipState::playing)
        .field("enabled", &ClipState::enabled);
  }
};

class Animation : public AnimPlayer {
  BRACK_BEHAVIOUR(Animation)
 public:
  static void reflect(TypeBuilder<Animation>& t);

  void awake() override;
  void advance(float dt) override;

  bool set_clips(const std::string& path);
  void set_clip_set(std::shared_ptr<const ClipSet> set);
  const ClipSet* clip_set() const { return set_.get(); }

  bool has_clip(std::string_view name) const { return find(name) >= 0; }
  // Unknown names are a warning (once per name) and change nothing.
  bool play(std::string_view name);
  bool cross_fade(std::string_view name, float duration = 0.3f);
  void stop();
  void stop(std::string_view name);
  bool is_playing() const;
  bool is_playing(std::string_view name) const;
  // Time over length; rises past 1 on a looping clip (whole loops count),
  // 0 for an unknown clip.
  float normalized_time(std::string_view name) const;
  void set_normalized_time(std::string_view name, float value);
  float length(std::string_view name) const;  // seconds, 0 for an unknown clip
  float clip_speed(std::string_view name) const;
  void set_clip_speed(std::string_view name, float value);
  float weight(std::string_view name) const;

  // Fields.
  ClipSetRef clips;
  std::string clip;
  bool play_automatically = true;
  std::vector<ClipState> states;

 private:
  int find(std::string_view name) const;
  int find_or_warn(std::string_view name, const char* op);
  void reset_states();
  void stop_state(ClipState& s);
  void start_state(ClipState& s);

  std::shared_ptr<const ClipSet> set_;
};

}  // namespace brack
