// Keyframed clips that move a model's part objects.
//
// A clip file (content/animators/NAME.clips.json, referred to as
// "animators/NAME.clips") holds a set of clips; an animator graph file may
// hold its clips inline under the same "clips" key instead:
//
//   {"clips": {
//     "walk": {"length": 1.0, "loop": true,
//              "parts": {
//                "upper_leg_l": {"rotation": [[0, [25, 0, 0]], [0.5, [-25, 0, 0]],
//                                             [1, [25, 0, 0]]]},
//                "pelvis": {"position": [[0, [0, 0, 0]], [0.25, [0, 0.03, 0]],
//                                        [0.5, [0, 0, 0]]]}}}}}
//
// - "length" (seconds, > 0) is required; "loop" defaults to false.
// - "parts" maps a part name (the name of a part object under the animated
//   object) to its channels. "position" keys are offsets from the part's rest
//   position, in its parent's frame; "rotation" keys are Euler degrees applied
//   after the part's rest rotation. Either channel may be left out.
// - A key is [time, [x, y, z]] with time in seconds inside [0, length], times
//   not decreasing. Between keys the values are interpolated linearly
//   (rotations by slerp, so keep neighbouring keys less than 180 degrees
//   apart); before the first key and after the last the nearest key holds.
//   A looping clip wraps at its length, so give it a last key equal to its
//   first when the loop should be seamless.
// - A part a clip does not key is at its rest pose while that clip plays, so
//   blending from a crouch into an idle that never mentions the knees still
//   straightens them.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace brack {

// One part's offset from its rest pose.
struct PartPose {
  Vec3 offset{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct Vec3Key {
  float time = 0.0f;
  Vec3 value{0.0f};
};

struct QuatKey {
  float time = 0.0f;
  Quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct PartTrack {
  int slot = -1;  // index into ClipSet::part_names
  std::vector<Vec3Key> position;
  std::vector<QuatKey> rotation;
};

struct AnimClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<PartTrack> tracks;

  // Writes the pose at `seconds` into `out` (indexed by slot): every slot goes
  // to rest first, then the keyed ones take their sampled values. Seconds are
  // clip time; the caller wraps or clamps them.
  void sample(float seconds, std::span<PartPose> out) const;
};

// The clips of one file and the union of the part names they key; a model
// binds its part objects once per slot.
struct ClipSet {
  std::string file;  // for messages
  std::vector<std::string> part_names;
  std::vector<AnimClip> clips;

  int find(std::string_view name) const;  // index into clips, or -1
  const AnimClip* clip(std::string_view name) const {
    int i = find(name);
    return i < 0 ? nullptr : &clips[static_cast<std::size_t>(i)];
  }
};

// Every slot back to rest.
void reset_pose(std::span<PartPose> pose);
// a = a blended towards b by weight w in [0, 1].
void blend_pose(std::span<PartPose> a, std::span<const PartPose> b, float w);

// Reads the "clips" object of a clip or graph file. `json_path` is where that
// object sits in the file ("/clips"). On a problem: null, with `error` one
// line naming file, JSON path and problem.
std::shared_ptr<ClipSet> parse_clip_set(const nlohmann::json& clips, const std::string& file,
                                        const std::string& json_path, std::string& error);

}  // namespace brack
