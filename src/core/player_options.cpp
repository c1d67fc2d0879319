/*
 * Checks the stored ints of the options against one table of ranges and hands them out as usable
 * values. A single read finds the key's row, then takes the value at the same index from a
 * per-thread copy, which is refilled whole when the store or its revision changes. The struct read
 * and the stored-only read both go through that path, so they agree on what is valid.
 */
#include "core/player_options.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "core/stored_keys.h"

namespace brack {

const std::array<OptionRange, 13>& option_ranges() {
  static const std::array<OptionRange, 13> kRanges{{
      {keys::zoom_sensitivity, 25, 200, 100},
      {keys::invert_look, 0, 1, 0},
      {keys::field_of_view, 55, 75, 0},
      {keys::direct_look, 0, 1, 0},
      {keys::mouse_look, 0, 2, 0},
      {keys::left_handed, 0, 1, 0},
      {keys::control_size, 75, 150, 100},
      {keys::control_opacity, 20, 100, 100},
      {keys::crosshair_colour, 0, 3, 0},
      {keys::crosshair_size, 50, 200, 100},
      {keys::frame_cap, 0, 120, 60},
      {keys::show_fps, 0, 1, 0},
      {keys::quality_preset, 0, 2, 2},
  }};
  return kRanges;
}

const OptionRange* option_range(std::string_view key) {
  for (const OptionRange& r : option_ranges())
    if (r.key == key) return &r;
  return nullptr;
}

namespace {

int checked_value(const PrefStore& store, const OptionRange& r) {
  const std::optional<int> v = stored_int(store, r.key);
  if (!v || *v == r.fallback) return r.fallback;
  if (*v < r.lowest || *v > r.highest) return r.fallback;
  // The range alone admits caps that are not offered: a stored 90 lies within 0 to 120 but is not
  // in kFrameCaps, so it reads as 60.
  if (r.key == keys::frame_cap && std::find(kFrameCaps.begin(), kFrameCaps.end(), *v) == kFrameCaps.end())
    return r.fallback;
  return *v;
}

// The options are read every frame (the look, the crosshair): every value is
// checked once a change of the store, per thread.
struct CheckedOptions {
  const PrefStore* store = nullptr;
  std::uint64_t revision = 0;
  std::array<int, std::tuple_size_v<std::remove_cvref_t<decltype(option_ranges())>>> values{};
};

const CheckedOptions& checked_options(const PrefStore& store) {
  thread_local CheckedOptions kept;
  // The address is compared too, as two stores may share a revision number; the null start makes a
  // thread's first call fill the values.
  if (kept.store != &store || kept.revision != store.revision()) {
    const auto& ranges = option_ranges();
    for (std::size_t i = 0; i < ranges.size(); ++i) kept.values[i] = checked_value(store, ranges[i]);
    kept.store = &store;
    kept.revision = store.revision();
  }
  return kept;
}

}  // namespace

int option_value(const PrefStore& store, std::string_view key) {
  const OptionRange* r = option_range(key);
  if (!r) return 0;
  // r points into the table itself, so its distance from the first row is the value's index: 2 for
  // field_of_view.
  return checked_options(store).values[static_cast<std::size_t>(r - option_ranges().data())];
}

std::optional<int> stored_option(const PrefStore& store, std::string_view key) {
  const std::optional<int> v = stored_int(store, key);
  // A stored control_size of 300 is read as 100, differs and gives nothing; a stored 100 is
  // returned although it equals the fallback.
  if (!v || !option_range(key) || option_value(store, key) != *v) return std::nullopt;
  return v;
}

PlayerOptions read_player_options(const PrefStore& store) {
  PlayerOptions o;
  o.zoom_sensitivity = option_value(store, keys::zoom_sensitivity);
  o.invert_look = option_value(store, keys::invert_look) != 0;
  o.field_of_view = option_value(store, keys::field_of_view);
  o.direct_look = option_value(store, keys::direct_look) != 0;
  // Stored 1 and 2 both become true; telling them apart takes option_value.
  o.mouse_look = option_value(store, keys::mouse_look) != 0;
  o.left_handed = option_value(store, keys::left_handed) != 0;
  o.control_size = option_value(store, keys::control_size);
  o.control_opacity = option_value(store, keys::control_opacity);
  o.crosshair_colour = static_cast<CrosshairColour>(option_value(store, keys::crosshair_colour));
  o.crosshair_size = option_value(store, keys::crosshair_size);
  o.frame_cap = option_value(store, keys::frame_cap);
  o.show_fps = option_value(store, keys::show_fps) != 0;
  o.quality_preset = option_value(store, keys::quality_preset);
  return o;
}

Color crosshair_enemy_colour(CrosshairColour choice) {
  switch (choice) {
    case CrosshairColour::yellow: return {1.0f, 0.9f, 0.0f, 1.0f};
    case CrosshairColour::blue: return {0.1f, 0.45f, 1.0f, 1.0f};
    case CrosshairColour::white: return {1.0f, 1.0f, 1.0f, 1.0f};
    case CrosshairColour::red: break;
  }
  // Red, and a value outside the enum, end here.
  return {1.0f, 0.0f, 0.0f, 1.0f};
}

float look_speed_factor(const PlayerOptions& o, float aim_speed, bool zoomed) {
  // An aim speed of 2 at sensitivity 50 gives 1 while zoomed.
  return zoomed ? aim_speed * static_cast<float>(o.zoom_sensitivity) / 100.0f : aim_speed;
}

}  // namespace brack
