/*
 * Scores a won level and keeps the best result as one digit in a string per mission. Reading and
 * writing share one lookup, level number to key and character, so they cannot disagree about where
 * a level lives. A write reads the old digit first and leaves the store untouched unless the new
 * result is higher.
 */
#include "core/level_stars.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/stored_keys.h"
#include "platform/prefs/pref_store.h"

namespace brack::level_stars {

namespace {
constexpr std::array<std::string_view, kMissions> kKeys{keys::stars_value1, keys::stars_value2,
                                                         keys::stars_value3};
constexpr int kMaxStars = 3;
}  // namespace

int stars_for(int health_left, int shots_fired, int shots_hit) {
  int stars = 1;
  if (health_left >= kHealthForStar) ++stars;
  // Doubling the hits avoids integer division: 4 of 7 passes (8 >= 7), 3 of 7 does not (6 < 7).
  if (shots_fired <= 0 || shots_hit * 2 >= shots_fired) ++stars;
  return stars;
}

std::string_view key_for(int level_no) {
  if (level_no < 1 || level_no > kLevelsPerMission * kMissions) return {};
  // Levels count from 1, hence the minus one: level 40 gives index 0, level 41 index 1.
  return kKeys[static_cast<std::size_t>((level_no - 1) / kLevelsPerMission)];
}

int position_for(int level_no) { return (level_no - 1) % kLevelsPerMission + 1; }

int stored(const PrefStore& store, int level_no) {
  const std::string_view key = key_for(level_no);
  if (key.empty()) return 0;
  const std::string stars = store.get_string(key);
  const auto at = static_cast<std::size_t>(position_for(level_no));
  if (at >= stars.size() || !std::isdigit(static_cast<unsigned char>(stars[at]))) return 0;
  return stars[at] - '0';
}

void record(PrefStore& store, int level_no, int stars) {
  const std::string_view key = key_for(level_no);
  if (key.empty()) return;
  // Keeps the result a single digit, which the one-character slot requires.
  stars = std::clamp(stars, 0, kMaxStars);
  if (stored(store, level_no) >= stars) return;
  std::string text = store.get_string(key);
  const auto at = static_cast<std::size_t>(position_for(level_no));
  // Pads a short string up to the level's slot: an empty one becomes "0000" for position 3.
  if (text.size() <= at) text.resize(at + 1, '0');
  // A character that is not a digit would count -1 in the star total.
  for (char& c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) c = '0';
  text[at] = static_cast<char>('0' + stars);
  store.set_string(key, text);
}

}  // namespace brack::level_stars
