/*
 * Puts one number from the preference store into a text label, chosen by show_type. show() does
 * the whole job and reads the store again each time, whether it is reached from a lifecycle call,
 * the "show" message or refresh_all(). Nothing here watches the store, so code that changes a
 * count has to trigger a refresh itself.
 */
#include "menus/show_values.h"

#include <cctype>

#include "core/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"

namespace brack {

namespace {
constexpr std::array<std::string_view, 3> kStarKeys{keys::stars_value1, keys::stars_value2,
                                                     keys::stars_value3};
}  // namespace

void show_values::reflect(TypeBuilder<show_values>& t) {
  using S = show_values;
  t.field("show_type", &S::show_type)
      .field("text", &S::text)
      .field("coins_count", &S::coins_count)
      .field("medic", &S::medic)
      .field("airstrike", &S::airstrike)
      .field("rocket", &S::rocket)
      .field("freez_time", &S::freez_time)
      .field("total_str", &S::total_str)
      .message<&S::show>("show");
}
BRACK_REGISTER(show_values)

int show_values::star_sum(std::string_view stars) {
  int sum = 0;
  // The character at index 0 is left out of the sum, and a string shorter than kStarChars simply
  // ends the loop sooner.
  for (std::size_t i = 1; i <= kStarChars && i < stars.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(stars[i]);
    // A character that is not a digit counts as -1: with kStarChars at 3 or more, "x3a2" gives 3 -
    // 1 + 2 = 4.
    sum += std::isdigit(c) ? c - '0' : -1;
  }
  return sum;
}

int show_values::star_total(const PrefStore& store) {
  int total = 0;
  for (std::string_view key : kStarKeys) total += star_sum(store.get_string(key));
  return total;
}

void show_values::refresh_all(World& world) {
  for (show_values* display : world.find_objects_of_type<show_values>()) display->show();
}

void show_values::cache_counts() {
  const PrefStore& store = world().prefs();
  coins_count = store.get_int(keys::total_coins);
  medic = store.get_int(keys::medic_pack_count);
  airstrike = store.get_int(keys::air_strike_count);
  rocket = store.get_int(keys::rocket_count);
  freez_time = store.get_int(keys::freez_count);
}

void show_values::awake() {
  cache_counts();
  show();
}

void show_values::on_enable() { show(); }

void show_values::start() { show(); }

void show_values::show() {
  cache_counts();
  int value = 0;
  switch (show_type) {
    case value_type::coins: value = coins_count; break;
    case value_type::medic: value = medic; break;
    case value_type::airstrike: value = airstrike; break;
    case value_type::rocket: value = rocket; break;
    case value_type::freez: value = freez_time; break;
    case value_type::stars:
      // Summed for this type only, so total_str keeps its earlier value on displays of the other
      // types.
      total_str = star_total(world().prefs());
      value = total_str;
      break;
    // An unknown type returns before the label is written, leaving its text as it was.
    default:
      log().warning("select your type");
      return;
  }
  if (text) text->text = std::to_string(value);
}

}  // namespace brack
