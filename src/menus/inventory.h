// One upgradeable stat of one weapon: a bar of its level and a button that
// buys the next level for the price on its label. At the last level the
// button goes and the label reads "UPGRADED". Levels only grow.
//
// Scene fields: `inventory_name` (damage, clipsize or stability),
// `weapon_number`, `initial_value`, `final_value`, `upgrade_price_text`,
// `upgrade_btn`, `not_enough_coinobj` (optional), `bar_image`,
// `upgrade_prices` (entry i: the price of reaching level i).
#pragma once

#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;
class Text;

class inventory : public Behaviour {
  BRACK_BEHAVIOUR(inventory)
 public:
  static void reflect(TypeBuilder<inventory>& t);

  static constexpr float kFillPerLevel = 0.2f;
  static constexpr const char* kUpgraded = "UPGRADED";

  std::string inventory_name;
  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 3;
  Ref<Text> upgrade_price_text;
  ObjectRef upgrade_btn;
  ObjectRef not_enough_coinobj;
  Ref<Image> bar_image;
  std::vector<int> upgrade_prices;
  std::string weapon_name;
  int next_invent_no = 0;

  void awake() override;
  void on_enable() override;
  void upgrade_pressed();

 private:
  void show_level();
};

}  // namespace brack
