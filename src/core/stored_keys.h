// Every key the game keeps in the preference store, its value type and the
// defaults the game creates. Progress has no save file: each behaviour reads
// and writes the keys it needs and creates a missing key with its default the
// first time it looks, so the first routine that runs on a fresh install
// decides the value.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/pref_store.h"

namespace brack {

namespace keys {
inline constexpr std::string_view total_coins = "total_coins";
inline constexpr std::string_view air_strike_count = "air_strike_count";
inline constexpr std::string_view medic_pack_count = "medic_pack_count";
inline constexpr std::string_view rocket_count = "rocket_count";
inline constexpr std::string_view freez_count = "freez_count";
inline constexpr std::string_view shield_count = "shield_count";
inline constexpr std::string_view levels_unlocked = "levels_unlocked";
inline constexpr std::string_view saved_missiles = "saved_missiles";
inline constexpr std::string_view weapon_sel_1 = "weapon_sel_1";
inline constexpr std::string_view current_weapon = "current_weapon";
inline constexpr std::string_view run = "run";
inline constexpr std::string_view tut = "tut";
inline constexpr std::string_view sen_value = "sen_value";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view music_value = "music_value";
inline constexpr std::string_view sound_value = "sound_value";
inline constexpr std::string_view language_selected = "language_selected";
inline constexpr std::string_view consent = "consent";
inline constexpr std::string_view which_country = "which_country";
inline constexpr std::string_view dev_rel = "dev_rel";
inline constexpr std::string_view fake_loading_time_factor = "fake_loading_time_factor";
inline constexpr std::string_view level_end_total_fps = "level_end_total_fps";
inline constexpr std::string_view rate_us_pressed = "rate_us_pressed";
inline constexpr std::string_view yes_no_rate_us = "yes_no_rate_us";
inline constexpr std::string_view like_game = "like_game";
inline constexpr std::string_view video_watched = "video_watched";
inline constexpr std::string_view share_us_propmt = "share_us_propmt";
inline constexpr std::string_view current_rank = "current_rank";
inline constexpr std::string_view percentage = "percentage";
inline constexpr std::string_view rank_value = "rank_value";
inline constexpr std::string_view stars_value1 = "stars_value1";
inline constexpr std::string_view stars_value2 = "stars_value2";
inline constexpr std::string_view stars_value3 = "stars_value3";

// The player's options (settings screen and pause panel). Every one is an
// int; a missing key plays as the game always has (see core/player_options.h).
inline constexpr std::string_view zoom_sensitivity = "zoom_sensitivity";  // % of the aim speed in the scope
inline constexpr std::string_view invert_look = "invert_look";
inline constexpr std::string_view field_of_view = "field_of_view";  // degrees, unzoomed
inline constexpr std::string_view direct_look = "direct_look";      // 1: no smoothing
inline constexpr std::string_view mouse_look = "mouse_look";        // 1: right button held looks, 2: captured pointer
inline constexpr std::string_view left_handed = "left_handed";
inline constexpr std::string_view control_size = "control_size";        // %
inline constexpr std::string_view control_opacity = "control_opacity";  // %
inline constexpr std::string_view crosshair_colour = "crosshair_colour";  // over an enemy
inline constexpr std::string_view crosshair_size = "crosshair_size";      // %
inline constexpr std::string_view frame_cap = "frame_cap";  // frames a second, 0 unlimited
inline constexpr std::string_view show_fps = "show_fps";
inline constexpr std::string_view quality_preset = "quality_preset";  // 0 low, 1 medium, 2 high

// The three upgrades of a weapon, the last part of its upgrade key.
inline constexpr std::string_view clipsize = "clipsize";
inline constexpr std::string_view damage = "damage";
inline constexpr std::string_view stability = "stability";

// "weapons_unlocked_" + n: 1 once weapon n is owned.
std::string weapons_unlocked(int weapon_no);
// "weapon_" + n + "_" + upgrade: the upgrade level of one upgrade of weapon n.
std::string weapon_upgrade(int weapon_no, std::string_view upgrade);
}  // namespace keys

// The value type a key is stored with; booleans are ints 0/1, the two mute
// settings are the strings "yes"/"no".
enum class KeyType { integer, real, text };
const char* key_type_name(KeyType type);

struct FixedKey {
  std::string_view key;
  KeyType type;
};

// Every fixed key (the per-weapon keys are built at run time, all ints).
inline constexpr std::array<FixedKey, 47> kFixedKeys{{
    {keys::total_coins, KeyType::integer},
    {keys::air_strike_count, KeyType::integer},
    {keys::medic_pack_count, KeyType::integer},
    {keys::rocket_count, KeyType::integer},
    {keys::freez_count, KeyType::integer},
    {keys::shield_count, KeyType::integer},
    {keys::levels_unlocked, KeyType::integer},
    {keys::saved_missiles, KeyType::integer},
    {keys::weapon_sel_1, KeyType::integer},
    {keys::current_weapon, KeyType::integer},
    {keys::run, KeyType::integer},
    {keys::tut, KeyType::integer},
    {keys::sen_value, KeyType::real},
    {keys::Music, KeyType::text},
    {keys::Sound, KeyType::text},
    {keys::music_value, KeyType::real},
    {keys::sound_value, KeyType::real},
    {keys::language_selected, KeyType::integer},
    {keys::consent, KeyType::integer},
    {keys::which_country, KeyType::text},
    {keys::dev_rel, KeyType::integer},
    {keys::fake_loading_time_factor, KeyType::real},
    {keys::level_end_total_fps, KeyType::real},
    {keys::rate_us_pressed, KeyType::integer},
    {keys::yes_no_rate_us, KeyType::integer},
    {keys::like_game, KeyType::text},
    {keys::video_watched, KeyType::integer},
    {keys::share_us_propmt, KeyType::integer},
    {keys::current_rank, KeyType::integer},
    {keys::percentage, KeyType::real},
    {keys::rank_value, KeyType::integer},
    {keys::stars_value1, KeyType::text},
    {keys::stars_value2, KeyType::text},
    {keys::stars_value3, KeyType::text},
    {keys::zoom_sensitivity, KeyType::integer},
    {keys::invert_look, KeyType::integer},
    {keys::field_of_view, KeyType::integer},
    {keys::direct_look, KeyType::integer},
    {keys::mouse_look, KeyType::integer},
    {keys::left_handed, KeyType::integer},
    {keys::control_size, KeyType::integer},
    {keys::control_opacity, KeyType::integer},
    {keys::crosshair_colour, KeyType::integer},
    {keys::crosshair_size, KeyType::integer},
    {keys::frame_cap, KeyType::integer},
    {keys::show_fps, KeyType::integer},
    {keys::quality_preset, KeyType::integer},
}};

// The type of a fixed or per-weapon key; nothing for a key the game never uses.
std::optional<KeyType> key_type(std::string_view key);

// Typed reads that tell "missing" apart from a stored value. A value stored
// with another type counts as missing, the same as the store's plain reads.
std::optional<int> stored_int(const PrefStore& store, std::string_view key);
std::optional<float> stored_float(const PrefStore& store, std::string_view key);
std::optional<std::string> stored_string(const PrefStore& store, std::string_view key);

// Writes `value` only when the key holds no value of that type; true when it
// wrote. A value of the wrong type reads as missing, so it is replaced, and the
// old value goes to the log so nothing the player had is silently dropped.
bool create_if_missing(PrefStore& store, std::string_view key, int value);
bool create_if_missing(PrefStore& store, std::string_view key, float value);
bool create_if_missing(PrefStore& store, std::string_view key, std::string_view value);
// A double would silently pick the int or float key; say which.
bool create_if_missing(PrefStore& store, std::string_view key, double value) = delete;

// Logs one line for every fixed key stored with the wrong type (it reads as
// missing, so a count would show 0); returns how many.
int report_wrong_types(const PrefStore& store);

using StoredDefault = std::pair<std::string_view, PrefStore::Stored>;

// The defaults the start-up scene writes on the first frame of every run.
struct FirstRunOptions {
  int default_coins = 10;                // 999999 or 20 in a development build
  bool can_show_direct_rate_us = false;  // "yes_no_rate_us" 1 when set, -1 when clear
};
std::vector<StoredDefault> first_run_defaults(const FirstRunOptions& options);
// Creates every missing first-run key. A missing "current_rank" also writes
// "percentage" and "rank_value", whether or not they exist: the rank bar
// starts over with the rank. Returns the keys written.
std::vector<std::string> create_first_run_defaults(PrefStore& store, const FirstRunOptions& options);

// The consumable defaults of the in-game interface; they only matter when the
// level scene runs on a store the start-up scene never saw.
std::vector<StoredDefault> in_game_consumable_defaults();
std::vector<std::string> create_in_game_consumable_defaults(PrefStore& store);

// The weapon the player takes into the level; created with 1 on first read.
int read_weapon_sel_1(PrefStore& store);
// Whether weapon n is owned, as its weapon card sees it: the key is created
// with 0 when missing, and weapon 1 is always owned (forced to 1).
bool read_weapons_unlocked(PrefStore& store, int weapon_no);
// "Music"/"Sound" mute settings: muted only when the stored string is "yes".
bool read_muted(const PrefStore& store, std::string_view key);

}  // namespace brack
