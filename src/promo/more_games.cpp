#include "promo/more_games.h"

#include <nlohmann/json.hpp>

#include "platform/core/class_wide.h"
#include "platform/core/world.h"

namespace brack {

int more_games::counter = 0;
BRACK_CLASS_WIDE(more_games, counter);

void more_games::reflect(TypeBuilder<more_games>& t) { t.field("games_panels", &more_games::games_panels); }
BRACK_REGISTER(more_games)

// Once per showing: the first showing's enabling comes before its first
// frame, so one step here covers both and the panels go 0, 1, 2, ...
void more_games::on_enable() {
  if (games_panels.empty()) return;
  if (counter >= static_cast<int>(games_panels.size()) || counter < 0) counter = 0;
  for (ObjectRef& panel : games_panels)
    if (panel) panel->set_active(false);
  if (ObjectRef& shown = games_panels[static_cast<std::size_t>(counter)]) shown->set_active(true);
  counter += 1;
}

}  // namespace brack
