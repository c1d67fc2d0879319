/*
 * Creates, reads and checks the typed values in the preference store. Creation runs through one
 * path: a typed read decides whether a usable value exists, and only if not is the default
 * written, with a warning first when a value of another type is about to be replaced. The default
 * lists feed that path as variants, whose held type picks the int, float or string overload.
 * Separately, a key's expected type can be looked up from its name, which lets the whole store be
 * checked without changing it.
 */
#include "core/stored_keys.h"

#include <limits>
#include <sstream>
#include <type_traits>

#include "platform/core/log.h"

namespace brack {

namespace keys {
std::string weapons_unlocked(int weapon_no) { return "weapons_unlocked_" + std::to_string(weapon_no); }

// Weapon 2 with "damage" gives "weapon_2_damage". is_weapon_key parses this same shape, so the two
// must change together.
std::string weapon_upgrade(int weapon_no, std::string_view upgrade) {
  return "weapon_" + std::to_string(weapon_no) + "_" + std::string(upgrade);
}
}  // namespace keys

const char* key_type_name(KeyType type) {
  switch (type) {
    case KeyType::integer: return "int";
    case KeyType::real: return "float";
    case KeyType::text: return "string";
  }
  // Reached only for a value outside the three enumerators.
  return "?";
}

namespace {

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool all_digits(std::string_view s) {
  // Without this, a bare "weapons_unlocked_" with no number would pass as a weapon key.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The per-weapon keys: "weapons_unlocked_" + n and "weapon_" + n + "_" + u.
bool is_weapon_key(std::string_view key) {
  // 17 is the length of "weapons_unlocked_", and the 7 below that of "weapon_"; a changed prefix
  // needs its number changed too.
  if (starts_with(key, "weapons_unlocked_")) return all_digits(key.substr(17));
  if (!starts_with(key, "weapon_")) return false;
  std::string_view rest = key.substr(7);
  const auto underscore = rest.find('_');
  // Needs a number and a non-empty upgrade part: "weapon_3_damage" passes, "weapon_3_" and
  // "weapon__damage" do not. The upgrade's name itself is not checked against the known three.
  return underscore != std::string_view::npos && all_digits(rest.substr(0, underscore)) &&
         underscore + 1 < rest.size();
}

std::string with_article(KeyType type) {
  return std::string(type == KeyType::integer ? "an " : "a ") + key_type_name(type);
}

std::string describe(const PrefStore::Stored& v) {
  // The index follows the order of the variant's alternatives: int, float, string. create_stored
  // and report_wrong_types depend on the same order.
  switch (v.index()) {
    case 0: return "int " + std::to_string(std::get<int>(v));
    case 1: {
      std::ostringstream out;
      out << "float " << std::get<float>(v);
      return out.str();
    }
    default: return "string \"" + std::get<std::string>(v) + "\"";
  }
}

// What the store holds under a key that does not read as `want`, for the log.
std::string held_instead(const PrefStore& store, std::string_view key) {
  // A typed read cannot show a value of another type, so the untyped contents are searched
  // instead.
  for (const auto& [k, v] : store.all())
    if (k == key) return describe(v);
  return "a value of another type";
}

template <class T>
bool create_typed(PrefStore& store, std::string_view key, const T& value, KeyType type,
                  bool present) {
  // The caller works out `present` with the typed read that matches T. Past this line, a key the
  // store still has must therefore hold another type.
  if (present) return false;
  if (store.has(key))
    log().warning("prefs: \"" + std::string(key) + "\" holds " + held_instead(store, key) +
                  ", not " + with_article(type) + "; it reads as missing and gets its default");
  // The log line above has to come before this write, which replaces the old value.
  if constexpr (std::is_same_v<T, int>) store.set_int(key, value);
  else if constexpr (std::is_same_v<T, float>) store.set_float(key, value);
  else store.set_string(key, value);
  return true;
}

bool create_stored(PrefStore& store, std::string_view key, const PrefStore::Stored& value) {
  switch (value.index()) {
    case 0: return create_if_missing(store, key, std::get<int>(value));
    case 1: return create_if_missing(store, key, std::get<float>(value));
    default: return create_if_missing(store, key, std::string_view(std::get<std::string>(value)));
  }
}

}  // namespace

std::optional<KeyType> key_type(std::string_view key) {
  for (const FixedKey& k : kFixedKeys)
    if (k.key == key) return k.type;
  if (is_weapon_key(key)) return KeyType::integer;
  return std::nullopt;
}

// The store's typed reads answer a fallback for "missing or other type"; two
// different fallbacks tell that apart from a stored value equal to one of them.
std::optional<int> stored_int(const PrefStore& store, std::string_view key) {
  // Traced: a stored 7 returns at the first read. A stored minimum equals `a` both times, so it is
  // returned as real. A missing key answers `a`, then `b`, and gives nothing.
  constexpr int a = std::numeric_limits<int>::min();
  constexpr int b = std::numeric_limits<int>::max();
  const int first = store.get_int(key, a);
  if (first != a) return first;
  if (store.get_int(key, b) == a) return a;
  return std::nullopt;
}

std::optional<float> stored_float(const PrefStore& store, std::string_view key) {
  const float first = store.get_float(key, 1.0f);
  // A stored NaN compares unequal to 1.0f, so it counts as present and is returned.
  if (first != 1.0f) return first;
  if (store.get_float(key, 2.0f) == 1.0f) return 1.0f;
  return std::nullopt;
}

std::optional<std::string> stored_string(const PrefStore& store, std::string_view key) {
  static const std::string a("\x01missing-a");
  static const std::string b("\x01missing-b");
  std::string first = store.get_string(key, a);
  if (first != a) return first;
  if (store.get_string(key, b) == a) return a;
  return std::nullopt;
}

bool create_if_missing(PrefStore& store, std::string_view key, int value) {
  return create_typed(store, key, value, KeyType::integer, stored_int(store, key).has_value());
}

bool create_if_missing(PrefStore& store, std::string_view key, float value) {
  return create_typed(store, key, value, KeyType::real, stored_float(store, key).has_value());
}

bool create_if_missing(PrefStore& store, std::string_view key, std::string_view value) {
  return create_typed(store, key, value, KeyType::text, stored_string(store, key).has_value());
}

int report_wrong_types(const PrefStore& store) {
  int wrong = 0;
  for (const auto& [key, value] : store.all()) {
    const auto want = key_type(key);
    // Keys the game does not know are skipped, whatever type they hold.
    if (!want) continue;
    const KeyType have = value.index() == 0   ? KeyType::integer
                         : value.index() == 1 ? KeyType::real
                                              : KeyType::text;
    if (have == *want) continue;
    ++wrong;
    log().warning("prefs: \"" + key + "\" holds " + describe(value) + ", not " +
                  with_article(*want) + "; it reads as missing");
  }
  return wrong;
}

// Each literal's type becomes the stored type, so it must match the key's entry in kFixedKeys.
// Writing 1 instead of 1.0f for music_value would store an int, which stored_float then reports as
// missing.
std::vector<StoredDefault> first_run_defaults(const FirstRunOptions& options) {
  return {
      {keys::consent, -1},
      {keys::which_country, std::string()},
      {keys::fake_loading_time_factor, 6.0f},
      {keys::total_coins, options.default_coins},
      {keys::level_end_total_fps, 30.0f},
      {keys::sen_value, 0.5f},
      {keys::air_strike_count, 4},
      {keys::medic_pack_count, 2},
      {keys::rocket_count, 15},
      {keys::rate_us_pressed, 0},
      {keys::yes_no_rate_us, options.can_show_direct_rate_us ? 1 : -1},
      {keys::levels_unlocked, 1},
      {keys::music_value, 1.0f},
      {keys::sound_value, 1.0f},
      {keys::freez_count, 1},
      {keys::current_rank, 1},
  };
}

std::vector<std::string> create_first_run_defaults(PrefStore& store, const FirstRunOptions& options) {
  std::vector<std::string> written;
  for (const auto& [key, value] : first_run_defaults(options)) {
    if (!create_stored(store, key, value)) continue;
    written.emplace_back(key);
    // Reached only when current_rank was just written. Plain sets are used because
    // create_if_missing would keep an old percentage beside a rank of 1. If the rank already
    // exists, a missing percentage or rank_value is not created here.
    if (key == keys::current_rank) {
      store.set_float(keys::percentage, 0.25f);
      store.set_int(keys::rank_value, 0);
      written.emplace_back(keys::percentage);
      written.emplace_back(keys::rank_value);
    }
  }
  return written;
}

// Several counts differ from the first-run list, such as 100 air strikes against 4, so whichever
// routine runs first on an empty store decides. shield_count has no first-run default, so it can
// still be created here afterwards.
std::vector<StoredDefault> in_game_consumable_defaults() {
  return {
      {keys::air_strike_count, 100}, {keys::medic_pack_count, 2}, {keys::shield_count, 0},
      {keys::rocket_count, 1},       {keys::freez_count, 10},
  };
}

std::vector<std::string> create_in_game_consumable_defaults(PrefStore& store) {
  std::vector<std::string> written;
  for (const auto& [key, value] : in_game_consumable_defaults())
    if (create_stored(store, key, value)) written.emplace_back(key);
  return written;
}

int read_weapon_sel_1(PrefStore& store) {
  // Reading may write: a missing or wrongly typed selection becomes 1 in the store, which is why
  // the store is not const.
  create_if_missing(store, keys::weapon_sel_1, 1);
  return store.get_int(keys::weapon_sel_1, 1);
}

bool read_weapons_unlocked(PrefStore& store, int weapon_no) {
  const std::string key = keys::weapons_unlocked(weapon_no);
  create_if_missing(store, key, 0);
  // Runs after the creation above, so on a fresh store weapon 1 goes from 0 to 1 in the same call.
  // For other weapons only exactly 1 counts as owned; a stored 2 reads as not owned.
  if (weapon_no == 1 && store.get_int(key) != 1) store.set_int(key, 1);
  return store.get_int(key) == 1;
}

// Unlike the reads above, this creates nothing: a missing key answers "no" and stays missing. The
// comparison is exact, so "Yes" is not muted.
bool read_muted(const PrefStore& store, std::string_view key) {
  return store.get_string(key, "no") == "yes";
}

}  // namespace brack
