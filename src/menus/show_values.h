// A value display: the coin balance, a consumable count or the star total,
// as a number on its text. Screens that change coins or counts call
// refresh_all() so every display in the scene shows the new value at once.
//
// Scene fields: `show_type` (the display's type; "type" names the component
// itself in content: 0 coins, 1 stars, 2 medic kits, 3 air strikes,
// 4 rockets, 5 freezes), `text` (the text it writes).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Text;
class PrefStore;
class World;

class show_values : public Behaviour {
  BRACK_BEHAVIOUR(show_values)
 public:
  static void reflect(TypeBuilder<show_values>& t);

  enum class value_type { coins = 0, stars = 1, medic = 2, airstrike = 3, rocket = 4, freez = 5 };

  value_type show_type = value_type::coins;
  Ref<Text> text;
  int coins_count = 0;
  int medic = 0;
  int airstrike = 0;
  int rocket = 0;
  int freez_time = 0;
  int total_str = 0;

  void awake() override;
  void on_enable() override;
  void start() override;
  void show();

  // Every display in the scene shows the stored values again.
  static void refresh_all(World& world);
  // The star total of the three mission strings: characters 1 to 30 of each
  // (the first never counts), a digit its value, anything else -1.
  static int star_total(const PrefStore& store);
  static int star_sum(std::string_view stars);
  static constexpr int kStarChars = 30;

 private:
  void cache_counts();
};

}  // namespace brack
