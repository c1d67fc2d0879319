/*
 * Sends from on_enable, so enabling the panel again sends another event.
 */
#include "promo/level_complete_analytics.h"

#include "promo/analytics_events.h"

namespace brack {

BRACK_REGISTER(level_complete_analytics)

void level_complete_analytics::on_enable() { promo::level_event(world(), "Level_Complete"); }

}  // namespace brack
