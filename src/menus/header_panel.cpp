/*
 * Copies the stored rank and progress into the header's text and bar when the object is enabled.
 * It writes to the store only to seed the three rank keys when no rank is found.
 */
#include "menus/header_panel.h"

#include <algorithm>

#include "core/stored_keys.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack {

void header_panel::reflect(TypeBuilder<header_panel>& t) {
  t.field("player_rank", &header_panel::player_rank).field("rank_bar", &header_panel::rank_bar);
}
BRACK_REGISTER(header_panel)

void header_panel::on_enable() {
  PrefStore& prefs = world().prefs();
  const std::optional<int> rank = stored_int(prefs, keys::current_rank);
  // Only a missing rank is seeded; a stored 0 is shown as it is.
  if (!rank) {
    prefs.set_int(keys::current_rank, kFirstRank);
    prefs.set_float(keys::percentage, kFirstPercentage);
    prefs.set_int(keys::rank_value, 0);
    // The text and bar keep their present look for this showing, and the next enable reads the
    // seeded values.
    return;
  }
  if (player_rank) player_rank->text = std::to_string(*rank);
  // A stored fraction outside 0..1 would draw past the bar's ends.
  if (rank_bar) rank_bar->fill_amount = std::clamp(prefs.get_float(keys::percentage, 0.0f), 0.0f, 1.0f);
}

}  // namespace brack
