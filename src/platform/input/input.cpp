/*
 * Holds the current frame's touches, keys and axes for behaviours to poll. begin_frame ages what
 * the last frame left, then touch, set_key and set_axis fold in new input, and the queries read
 * the result without changing it. Phases and key edges last until the next begin_frame, so it has
 * to run before the frame's first write; run later, it would wipe edges just recorded.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace brack {

const char* touch_phase_name(TouchPhase p) {
  // Indexed by the enum's value without a range check, so the names must keep the order of
  // TouchPhase.
  static const char* const kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
  return kNames[static_cast<int>(p)];
}

// The match is exact and case-sensitive, and `out` keeps its value when nothing matches. The bound
// has to equal the number of names.
bool parse_touch_phase(std::string_view text, TouchPhase& out) {
  for (int i = 0; i < 5; ++i)
    if (text == touch_phase_name(static_cast<TouchPhase>(i))) {
      out = static_cast<TouchPhase>(i);
      return true;
    }
  return false;
}

void Input::begin_frame() {
  // Ended touches are dropped here and not in touch(), so readers have the whole frame to see the
  // end.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::ended ||
                                         t.phase == TouchPhase::canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::stationary;
    t.delta_position = Vec2(0.0f);
  }
  for (auto& [name, k] : keys_) {
    k.pressed = false;
    k.released = false;
  }
  // Axes are per-frame movements (mouse); the feed writes them anew.
  for (auto& [name, v] : axes_) v = 0.0f;
}

void Input::touch(int finger_id, TouchPhase phase, Vec2 position) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.finger_id == finger_id; });
  if (it == touches_.end()) {
    if (phase == TouchPhase::ended || phase == TouchPhase::canceled) return;  // never went down
    touches_.push_back({finger_id, TouchPhase::began, position, Vec2(0.0f)});
    return;
  }
  Touch& t = *it;
  switch (phase) {
    case TouchPhase::began:
      t = {finger_id, TouchPhase::began, position, Vec2(0.0f)};
      break;
    case TouchPhase::moved:
    case TouchPhase::stationary:
      // Deltas add up over several calls: x going 10, 14, 11 gives 4 - 3 = 1. A finger back where
      // it started has delta 0 and reads as stationary.
      t.delta_position += position - t.position;
      t.position = position;
      // A touch that began this frame stays "began" for the frame.
      if (t.phase != TouchPhase::began)
        t.phase = glm::length(t.delta_position) > 0.0f ? TouchPhase::moved : TouchPhase::stationary;
      break;
    case TouchPhase::ended:
    case TouchPhase::canceled:
      t.delta_position += position - t.position;
      t.position = position;
      // Replaces even a began from this same frame, which is why SdlInputFeed holds a quick
      // release back.
      t.phase = phase;
      break;
  }
}

// The pointer goes into touches_, so a later touch() or begin_frame() can leave it dangling.
const Touch* Input::find_touch(int finger_id) const {
  for (const Touch& t : touches_)
    if (t.finger_id == finger_id) return &t;
  return nullptr;
}

void Input::set_key(std::string_view key, bool down) {
  KeyState& k = keys_[std::string(key)];
  // Edges come only from a real change; repeating the current state records nothing.
  if (down && !k.down) k.pressed = true;
  if (!down && k.down) k.released = true;
  k.down = down;
}

bool Input::key(std::string_view key) const {
  auto it = keys_.find(std::string(key));
  return it != keys_.end() && it->second.down;
}

bool Input::key_down(std::string_view key) const {
  auto it = keys_.find(std::string(key));
  return it != keys_.end() && it->second.pressed;
}

bool Input::key_up(std::string_view key) const {
  auto it = keys_.find(std::string(key));
  return it != keys_.end() && it->second.released;
}

void Input::set_axis(std::string_view axis, float value) { axes_[std::string(axis)] = value; }

float Input::axis(std::string_view axis) const {
  auto it = axes_.find(std::string(axis));
  return it == axes_.end() ? 0.0f : it->second;
}

std::vector<std::pair<std::string, bool>> Input::key_changes() const {
  std::vector<std::pair<std::string, bool>> out;
  for (const auto& [name, k] : keys_) {
    // Down and up within one frame: both, in that order.
    if (k.pressed) out.emplace_back(name, true);
    if (k.released) out.emplace_back(name, false);
  }
  // Comparing names alone in a stable sort keeps a key's down before its up; comparing whole pairs
  // would put false first.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

std::vector<std::pair<std::string, float>> Input::moved_axes() const {
  std::vector<std::pair<std::string, float>> out;
  for (const auto& [name, v] : axes_)
    if (v != 0.0f) out.emplace_back(name, v);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace brack
