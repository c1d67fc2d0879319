// A display-only stat bar (a quarter per level); showing it also hands its
// level to game_data as the clip size.
//
// Scene fields: `inventory_name`, `weapon_number`, `initial_value`,
// `final_value`, `bar_image`.
#pragma once

#include <string>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;

class bar_fill : public Behaviour {
  BRACK_BEHAVIOUR(bar_fill)
 public:
  static void reflect(TypeBuilder<bar_fill>& t);

  static constexpr float kFillPerLevel = 0.25f;

  std::string inventory_name;
  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 3;
  Ref<Image> bar_image;
  std::string weapon_name;

  void awake() override;
  void on_enable() override;
};

}  // namespace brack
