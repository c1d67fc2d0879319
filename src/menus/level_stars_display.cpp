/*
 * Works out which level a button stands for from the chosen mission and its own position, then
 * lights that many stars. The mission is read on enable, so it must be set before the button is
 * shown.
 */
#include "menus/level_stars_display.h"

#include "core/level_stars.h"
#include "menus/main_menu_1.h"
#include "menus/mission_sel_locking.h"
#include "platform/core/world.h"

namespace brack {

void level_stars_display::reflect(TypeBuilder<level_stars_display>& t) {
  t.field("position", &level_stars_display::position)
      .field("lit_stars", &level_stars_display::lit_stars)
      .field("level_no", &level_stars_display::level_no)
      .field("stars", &level_stars_display::stars);
}
BRACK_REGISTER(level_stars_display)

void level_stars_display::on_enable() {
  // Position 3 of mission 2 is level 40 x 2 + 3 = 83.
  level_no = mission_sel_locking::levels_in_mission * main_menu_1::mission_no + position;
  stars = level_stars::stored(world().prefs(), level_no);
  // With 2 stars, entries 0 and 1 are switched on and entry 2 is switched off.
  for (int i = 0; i < static_cast<int>(lit_stars.size()); ++i)
    if (const ObjectRef& star = lit_stars[static_cast<std::size_t>(i)]) star->set_active(i < stars);
}

}  // namespace brack
