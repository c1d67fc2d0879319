// The clip-size level of one weapon as a row of markers, with the button
// and price of the next level while there is one.
//
// Scene fields: `weapon_number`, `initial_value`, `final_value`,
// `upgrade_price_text`, `upgrade_btn`, `blips` (the markers),
// `upgrade_prices` (entry i: the price of reaching level i).
#pragma once

#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Text;

class clip_size_controller : public Behaviour {
  BRACK_BEHAVIOUR(clip_size_controller)
 public:
  static void reflect(TypeBuilder<clip_size_controller>& t);

  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 3;
  Ref<Text> upgrade_price_text;
  ObjectRef upgrade_btn;
  std::vector<ObjectRef> blips;
  std::vector<int> upgrade_prices;
  std::string weapon_name;

  void awake() override;
  void on_enable() override;
};

}  // namespace brack
