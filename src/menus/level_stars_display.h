// The stars a level button shows: as many lit stars as the level's best win
// earned (core/level_stars.h), for the level the button stands for in the
// mission on show.
//
// Scene fields: `position` (the button's place in the mission, 1 to 40),
// `lit_stars` (the three lit stars, drawn over the unlit ones).
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class level_stars_display : public Behaviour {
  BRACK_BEHAVIOUR(level_stars_display)
 public:
  static void reflect(TypeBuilder<level_stars_display>& t);

  int position = 1;
  std::vector<ObjectRef> lit_stars;
  int level_no = 0;
  int stars = 0;

  void on_enable() override;
};

}  // namespace brack
