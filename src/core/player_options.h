// The player's options as the game uses them: each stored int read, checked
// against its range and turned into what it changes. A missing key, a value
// of another type or one out of range plays as the game did before the
// option existed, so an old store plays the same.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/prefs/pref_store.h"

namespace brack {

// One option: its key, the values it may take and the one a missing key
// means (always valid, even outside the range: the field of view's 0 is
// "the level's own").
struct OptionRange {
  std::string_view key;
  int lowest;
  int highest;
  int fallback;
};

// The colours the crosshair can take over an enemy (a colour-blind player
// picks one that stands out to them).
enum class CrosshairColour { red = 0, yellow = 1, blue = 2, white = 3 };
// The frame caps offered; 0 is no cap.
inline constexpr std::array<int, 4> kFrameCaps{30, 60, 120, 0};

struct PlayerOptions {
  int zoom_sensitivity = 100;  // % of the aim speed while the scope is up
  bool invert_look = false;
  int field_of_view = 0;       // degrees, the unzoomed view; 0 the level's own
  bool direct_look = false;    // the view follows the finger with no smoothing
  bool mouse_look = false;     // desktop: the right button held (or the captured pointer) turns the view
  bool left_handed = false;    // fire and zoom on the left, look area on the right
  int control_size = 100;      // %
  int control_opacity = 100;   // %
  CrosshairColour crosshair_colour = CrosshairColour::red;
  int crosshair_size = 100;    // %
  int frame_cap = 60;          // frames a second; 0 no cap
  bool show_fps = false;
  int quality_preset = 2;      // 0 low, 1 medium, 2 high
};

// Every option's range, in the order of the struct above.
const std::array<OptionRange, 13>& option_ranges();
// The range of `key`; nullptr for a key that is no option.
const OptionRange* option_range(std::string_view key);
// The stored value of an option as the game uses it: the fallback when it is
// missing, of another type or out of range (and, for the frame cap, when it
// is not one of the caps offered).
int option_value(const PrefStore& store, std::string_view key);
PlayerOptions read_player_options(const PrefStore& store);
// The value only when the player stored a valid one (a scene's own setting
// stands otherwise).
std::optional<int> stored_option(const PrefStore& store, std::string_view key);

Color crosshair_enemy_colour(CrosshairColour choice);
// The look's speed factor: the aim speed, times the zoomed share while the
// scope is up (the field of view already slows it per scope step).
float look_speed_factor(const PlayerOptions& o, float aim_speed, bool zoomed);

}  // namespace brack
