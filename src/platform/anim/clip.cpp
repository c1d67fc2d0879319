/*
 * Reads clip sets from JSON and turns a clip and a time into a pose. parse_clip_set gives each
 * part name one slot for the whole set, so poses sampled from different clips line up index by
 * index and blend_pose can mix them. The readers check that every kept channel has keys in time
 * order, and sampling relies on that without checking again. AnimClip::sample starts from the
 * default pose and overwrites only the channels a clip has keys for.
 */
#include "platform/anim/clip.h"

#include <algorithm>

#include "platform/anim/anim_json.h"

namespace brack {

namespace {

// Finds the first key strictly later than t by binary search. The caller must make sure that t is
// before the last key, or this would dereference end().
template <class Key>
const Key* upper_key(const std::vector<Key>& keys, float t) {
  return &*std::upper_bound(keys.begin(), keys.end(), t,
                            [](float v, const Key& k) { return v < k.time; });
}

// Holds the first value before the first key and the last value after the last one. These early
// returns also guarantee a key on both sides of t for the search. With keys at 0 and 0.5 seconds,
// t = 0.2 gives w = 0.4.
Vec3 sample_vec3(const std::vector<Vec3Key>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  const Vec3Key* b = upper_key(keys, t);
  const Vec3Key* a = b - 1;
  float span = b->time - a->time;
  float w = span > 0.0f ? (t - a->time) / span : 1.0f;
  return a->value + (b->value - a->value) * w;
}

// Brackets t as sample_vec3 does, but blends along the rotation. The plain lerp needs neighbouring
// keys of matching sign, which read_clip arranges.
Quat sample_quat(const std::vector<QuatKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  const QuatKey* b = upper_key(keys, t);
  const QuatKey* a = b - 1;
  float span = b->time - a->time;
  float w = span > 0.0f ? (t - a->time) / span : 1.0f;
  // Keys close together (the usual case) blend as well by a normalised lerp,
  // at a fraction of the cost.
  if (glm::dot(a->value, b->value) > 0.98f) return glm::normalize(glm::lerp(a->value, b->value, w));
  return glm::slerp(a->value, b->value, w);
}

// Keys of one channel: [[time, [x, y, z]], ...].
template <class Key, class Convert>
bool read_keys(anim_json::Reader& r, const nlohmann::json& j, const std::string& path,
               float length, std::vector<Key>& out, Convert convert) {
  if (!r.array(j, path)) return false;
  if (j.empty()) return r.fail(path, "needs at least one key");
  out.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string kp = anim_json::child(path, i);
    const auto& key = j[i];
    if (!key.is_array() || key.size() != 2)
      return r.fail(kp, "expected a key [time, [x, y, z]]");
    float t = 0.0f;
    Vec3 v{0.0f};
    if (!r.number(key[0], anim_json::child(kp, std::size_t{0}), t)) return false;
    if (!r.vec3(key[1], anim_json::child(kp, std::size_t{1}), v)) return false;
    // The small tolerance lets a last key through when rounding puts it just past the clip's
    // length.
    if (t < 0.0f || t > length + 1e-4f)
      return r.fail(anim_json::child(kp, std::size_t{0}),
                    "key time " + std::to_string(t) + " is outside the clip's length " +
                        std::to_string(length));
    // Equal times are allowed and make a jump: with two keys at 0.5, the first is approached from
    // before and the second holds from 0.5 on.
    if (!out.empty() && t < out.back().time)
      return r.fail(anim_json::child(kp, std::size_t{0}), "key times must not decrease");
    out.push_back(Key{t, convert(v)});
  }
  return true;
}

// Adds the clip's part names to set as it goes, so slots depend on the clips read earlier.
// Rotation keys are given as Euler angles in degrees and stored as quaternions; q and -q are the
// same turn, so flipping a key's sign changes only the path between keys.
bool read_clip(anim_json::Reader& r, const nlohmann::json& j, const std::string& path,
               ClipSet& set, AnimClip& clip) {
  if (!r.object(j, path)) return false;
  if (!r.only_keys(j, path, {"length", "loop", "parts"})) return false;
  auto len = j.find("length");
  if (len == j.end()) return r.fail(path, "a clip needs a \"length\" in seconds");
  if (!r.number(*len, anim_json::child(path, "length"), clip.length)) return false;
  if (clip.length <= 0.0f) return r.fail(anim_json::child(path, "length"), "length must be > 0");
  if (!r.opt_boolean(j, path, "loop", clip.loop)) return false;
  auto parts = j.find("parts");
  // A clip without parts is valid: it has a length but no tracks, and samples as the default pose.
  if (parts == j.end()) return true;
  std::string pp = anim_json::child(path, "parts");
  if (!r.object(*parts, pp)) return false;
  for (auto it = parts->begin(); it != parts->end(); ++it) {
    std::string tp = anim_json::child(pp, it.key());
    if (!r.object(it.value(), tp)) return false;
    if (!r.only_keys(it.value(), tp, {"position", "rotation"})) return false;
    PartTrack track;
    // Reuses the slot of a part an earlier clip named. If the first clip has body and head in
    // slots 0 and 1, a later one with arm and head gets 2 for arm and 1 again for head.
    auto slot = std::find(set.part_names.begin(), set.part_names.end(), it.key());
    if (slot == set.part_names.end()) {
      set.part_names.push_back(it.key());
      slot = set.part_names.end() - 1;
    }
    track.slot = static_cast<int>(slot - set.part_names.begin());
    auto pos = it.value().find("position");
    if (pos != it.value().end() &&
        !read_keys(r, *pos, anim_json::child(tp, "position"), clip.length, track.position,
                   [](const Vec3& v) { return v; }))
      return false;
    auto rot = it.value().find("rotation");
    if (rot != it.value().end() &&
        !read_keys(r, *rot, anim_json::child(tp, "rotation"), clip.length, track.rotation,
                   [](const Vec3& v) { return euler_degrees(v); }))
      return false;
    // Neighbouring keys on the same hemisphere, so slerp turns the short way
    // the author meant rather than jumping through the far side.
    for (std::size_t i = 1; i < track.rotation.size(); ++i)
      if (glm::dot(track.rotation[i - 1].value, track.rotation[i].value) < 0.0f)
        track.rotation[i].value = -track.rotation[i].value;
    // A part with neither channel adds no track, though its name keeps its slot.
    if (!track.position.empty() || !track.rotation.empty()) clip.tracks.push_back(std::move(track));
  }
  return true;
}

}  // namespace

// out needs an entry for every slot of the clip's set, as slots index it directly. seconds is not
// wrapped here, so a time past the last key holds that key even in a looping clip.
void AnimClip::sample(float seconds, std::span<PartPose> out) const {
  reset_pose(out);
  for (const PartTrack& track : tracks) {
    PartPose& p = out[static_cast<std::size_t>(track.slot)];
    if (!track.position.empty()) p.offset = sample_vec3(track.position, seconds);
    if (!track.rotation.empty()) p.rotation = sample_quat(track.rotation, seconds);
  }
}

int ClipSet::find(std::string_view name) const {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

void reset_pose(std::span<PartPose> pose) {
  for (PartPose& p : pose) p = PartPose{};
}

// Mixes b into a in place, w being b's share: offsets 0 and 4 with w = 0.25 give 1. Both spans
// must have the same size, since the copy runs over b and the loop over a.
void blend_pose(std::span<PartPose> a, std::span<const PartPose> b, float w) {
  if (w <= 0.0f) return;
  if (w >= 1.0f) {
    std::copy(b.begin(), b.end(), a.begin());
    return;
  }
  // From here w lies strictly between 0 and 1. A pair with a dot product of 0.98 or less, negative
  // ones included, goes to slerp, which takes the shorter way round.
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i].offset += (b[i].offset - a[i].offset) * w;
    if (glm::dot(a[i].rotation, b[i].rotation) > 0.98f)
      a[i].rotation = glm::normalize(glm::lerp(a[i].rotation, b[i].rotation, w));
    else
      a[i].rotation = glm::slerp(a[i].rotation, b[i].rotation, w);
  }
}

// The slot count is final only after the last clip, so poses should be sized from the finished
// set. json_path prefixes the error paths, so clips inside a graph are reported under "/clips".
std::shared_ptr<ClipSet> parse_clip_set(const nlohmann::json& clips, const std::string& file,
                                        const std::string& json_path, std::string& error) {
  anim_json::Reader r(file);
  auto set = std::make_shared<ClipSet>();
  set->file = file;
  if (!r.object(clips, json_path)) {
    error = r.error();
    return nullptr;
  }
  set->clips.reserve(clips.size());
  for (auto it = clips.begin(); it != clips.end(); ++it) {
    AnimClip clip;
    clip.name = it.key();
    if (!read_clip(r, it.value(), anim_json::child(json_path, it.key()), *set, clip)) {
      error = r.error();
      return nullptr;
    }
    set->clips.push_back(std::move(clip));
  }
  return set;
}

}  // namespace brack
