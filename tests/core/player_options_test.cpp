// The player's options as stored values and what the game makes of them: a
// missing, mistyped or out-of-range value plays as before the option existed.
#include "core/player_options.h"

#include <gtest/gtest.h>

#include "core/stored_keys.h"

namespace brack {
namespace {

// Pins down how stored settings turn into the values the game uses. option_value gives the value
// in effect, with the default in place of anything unusable. stored_option gives a value only when
// a usable one was stored, and read_player_options gathers the options into one struct. Each test
// works on in-memory stores, so no settings are shared between them.
struct Case {
  std::string_view key;
  std::optional<int> stored;  // nothing: the key is missing
  int effect;
};

TEST(PlayerOptions, StoredValueToValueInEffect) {
  // Unusable values go to the default and are not pulled to the nearest limit: a sensitivity of
  // 201 gives 100. For the field of view, 55 and 75 are accepted while 54 and 76 give 0. The frame
  // cap goes by a set of values, as 45 lies between the accepted 30 and 120 and still gives 60.
  const Case cases[] = {
      {keys::zoom_sensitivity, std::nullopt, 100}, {keys::zoom_sensitivity, 50, 50},
      {keys::zoom_sensitivity, 24, 100},           {keys::zoom_sensitivity, 201, 100},
      {keys::invert_look, std::nullopt, 0},        {keys::invert_look, 1, 1},
      {keys::invert_look, 2, 0},                   {keys::field_of_view, std::nullopt, 0},
      {keys::field_of_view, 55, 55},               {keys::field_of_view, 75, 75},
      {keys::field_of_view, 54, 0},                {keys::field_of_view, 76, 0},
      {keys::field_of_view, 0, 0},
      {keys::direct_look, 1, 1},                   {keys::left_handed, 1, 1},
      {keys::control_size, 74, 100},               {keys::control_size, 150, 150},
      {keys::control_opacity, 10, 100},            {keys::control_opacity, 40, 40},
      {keys::crosshair_colour, 3, 3},              {keys::crosshair_colour, 4, 0},
      {keys::crosshair_size, 200, 200},            {keys::frame_cap, std::nullopt, 60},
      {keys::frame_cap, 30, 30},                   {keys::frame_cap, 120, 120},
      {keys::frame_cap, 0, 0},                     {keys::frame_cap, 45, 60},
      {keys::show_fps, 1, 1},                      {keys::quality_preset, std::nullopt, 2},
      {keys::quality_preset, 0, 0},                {keys::quality_preset, 3, 2},
  };
  for (const Case& c : cases) {
    // A new store for each row, so a missing key is really missing and not left over from the row
    // before.
    auto store = PrefStore::open_in_memory();
    if (c.stored) store->set_int(c.key, *c.stored);
    EXPECT_EQ(option_value(*store, c.key), c.effect) << c.key << " stored " << c.stored.value_or(-999);
    // Only a valid stored value overrides a scene's own setting.
    const bool valid = c.stored && *c.stored == c.effect && *c.stored == option_value(*store, c.key);
    // A stored value counts as valid when it is also the one in effect. A stored field of view of
    // 0 is therefore reported although it equals the default, while a quality of 3, which plays as
    // 2, is not.
    EXPECT_EQ(stored_option(*store, c.key).has_value(), valid) << c.key;
  }
}

TEST(PlayerOptions, AValueOfAnotherTypeReadsAsMissing) {
  auto store = PrefStore::open_in_memory();
  // As an int, 70 would be in range, so the 0 below can come only from the type. The text "1"
  // makes the same point for the left-handed switch.
  store->set_float(keys::field_of_view, 70.0f);
  store->set_string(keys::left_handed, "1");
  EXPECT_EQ(option_value(*store, keys::field_of_view), 0);
  EXPECT_EQ(option_value(*store, keys::left_handed), 0);
  EXPECT_FALSE(stored_option(*store, keys::field_of_view));
}

// The checked values are kept between reads: each write must show at once,
// and a store made where the last one was freed must not read its values.
TEST(PlayerOptions, AKeptValueFollowsEveryWriteAndEveryStore) {
  auto store = PrefStore::open_in_memory();
  EXPECT_EQ(option_value(*store, keys::control_size), 100);
  store->set_int(keys::control_size, 120);
  EXPECT_EQ(option_value(*store, keys::control_size), 120);
  // A write to one key must neither lose nor change the kept value of another, and the new value
  // must show in the full read as well.
  store->set_int(keys::crosshair_size, 60);
  EXPECT_EQ(option_value(*store, keys::control_size), 120);
  EXPECT_EQ(read_player_options(*store).crosshair_size, 60);
  store->set_int(keys::control_size, 300);  // out of range
  EXPECT_EQ(option_value(*store, keys::control_size), 100);
  // The number would be valid as an int. The key now holds another type, so the 120 read earlier
  // must not come back.
  store->set_float(keys::control_size, 120.0f);  // another type
  EXPECT_EQ(option_value(*store, keys::control_size), 100);
  store->set_int(keys::control_size, 90);
  EXPECT_EQ(read_player_options(*store).control_size, 90);
  for (int i = 0; i < 4; ++i) {
    // Frees the old store before the next is opened, so the new one may get the same address.
    // Plain assignment would open the new store while the old one still existed. Values kept by
    // address alone would then show the previous round's number, such as 80 in the second round,
    // instead of 100.
    store.reset();
    store = PrefStore::open_in_memory();
    EXPECT_EQ(option_value(*store, keys::control_size), 100) << "store " << i;
    store->set_int(keys::control_size, 80 + i);
    EXPECT_EQ(option_value(*store, keys::control_size), 80 + i);
  }
}

TEST(PlayerOptions, EveryOptionIsAnIntInTheKeyTable) {
  for (const OptionRange& r : option_ranges()) {
    // The options are read and written as ints, so a key listed under another type would not fit
    // the way they are used.
    EXPECT_EQ(key_type(r.key), KeyType::integer) << r.key;
    EXPECT_LE(r.lowest, r.highest) << r.key;
  }
  // A fresh store plays as the game did before the options.
  const PlayerOptions fresh = read_player_options(*PrefStore::open_in_memory());
  // The struct's own defaults serve as the yardstick, so they and the defaults used for missing
  // keys have to be changed together.
  const PlayerOptions before;
  EXPECT_EQ(fresh.zoom_sensitivity, before.zoom_sensitivity);
  EXPECT_EQ(fresh.field_of_view, before.field_of_view);
  EXPECT_EQ(fresh.frame_cap, before.frame_cap);
  EXPECT_FALSE(fresh.invert_look || fresh.direct_look || fresh.left_handed || fresh.mouse_look || fresh.show_fps);
}

TEST(PlayerOptions, CrosshairColourOverAnEnemy) {
  const struct {
    CrosshairColour choice;
    Color colour;
  } cases[] = {{CrosshairColour::red, {1, 0, 0, 1}},
               {CrosshairColour::yellow, {1, 0.9f, 0, 1}},
               {CrosshairColour::blue, {0.1f, 0.45f, 1, 1}},
               {CrosshairColour::white, {1, 1, 1, 1}}};
  // The colours are compared for exact equality, so even a slight change of shade in the code has
  // to be repeated in this table.
  for (const auto& c : cases) EXPECT_EQ(crosshair_enemy_colour(c.choice), c.colour) << static_cast<int>(c.choice);
}

TEST(PlayerOptions, LookSpeedInTheScopeIsItsOwnShareOfTheAimSpeed) {
  PlayerOptions o;
  o.zoom_sensitivity = 50;
  // Outside the scope the zoom setting plays no part, so the aim speed comes back unchanged.
  EXPECT_FLOAT_EQ(look_speed_factor(o, 1.5f, false), 1.5f);
  // In the scope the aim speed is multiplied by the setting as a percentage: 1.5 * 50 / 100 =
  // 0.75, and with 200 it is 1.5 * 200 / 100 = 3.
  EXPECT_FLOAT_EQ(look_speed_factor(o, 1.5f, true), 0.75f);
  o.zoom_sensitivity = 200;
  EXPECT_FLOAT_EQ(look_speed_factor(o, 1.5f, true), 3.0f);
}

}  // namespace
}  // namespace brack
