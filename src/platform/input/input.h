// The input state behaviours read each frame: the touch list, keys, buttons
// and axes. Screen positions are pixels with the origin at the bottom-left
// corner (y up). The SDL feed, the desktop mouse-as-finger mapping and script
// actions all write here through the same calls.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace brack {

enum class TouchPhase { began, moved, stationary, ended, canceled };
const char* touch_phase_name(TouchPhase p);
bool parse_touch_phase(std::string_view text, TouchPhase& out);

struct Touch {
  int finger_id = 0;
  TouchPhase phase = TouchPhase::began;
  Vec2 position{0.0f};
  Vec2 delta_position{0.0f};  // movement since the last frame, pixels
};

class Input {
 public:
  // Called once at the start of every frame, before any feed: ended and
  // canceled touches leave the list, the others turn stationary, deltas reset,
  // per-frame key edges clear.
  void begin_frame();

  // Feeds (SDL, mouse mapping, scripts). A began for a finger already down
  // restarts it; moved/stationary for an unknown finger begins it.
  void touch(int finger_id, TouchPhase phase, Vec2 position);

  const std::vector<Touch>& touches() const { return touches_; }
  int touch_count() const { return static_cast<int>(touches_.size()); }
  const Touch* find_touch(int finger_id) const;

  // Keys by name ("F", "Escape", "Space", ...).
  void set_key(std::string_view key, bool down);
  bool key(std::string_view key) const;        // held
  bool key_down(std::string_view key) const;   // went down this frame
  bool key_up(std::string_view key) const;     // went up this frame

  // Named virtual buttons ("Aim", "Fire1") and axes ("Mouse X", "Mouse Y").
  void set_button(std::string_view button, bool down) { set_key(button, down); }
  bool button(std::string_view button) const { return key(button); }
  bool button_down(std::string_view b) const { return key_down(b); }
  void set_axis(std::string_view axis, float value);
  float axis(std::string_view axis) const;

  // This frame's changes, for recording them: the keys and buttons that went
  // down (true) or up (false), and the axes that are not 0. Sorted by name.
  std::vector<std::pair<std::string, bool>> key_changes() const;
  std::vector<std::pair<std::string, float>> moved_axes() const;

 private:
  struct KeyState {
    bool down = false;
    bool pressed = false;   // this frame
    bool released = false;  // this frame
  };
  std::vector<Touch> touches_;
  std::unordered_map<std::string, KeyState> keys_;
  std::unordered_map<std::string, float> axes_;
};

}  // namespace brack
