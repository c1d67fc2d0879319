/*
 * Hands its event name to level_event, which adds the level number.
 */
#include "promo/level_Start_analytics.h"

#include "promo/analytics_events.h"

namespace brack {

BRACK_REGISTER(level_Start_analytics)

void level_Start_analytics::start() { promo::level_event(world(), "Level_Start"); }

}  // namespace brack
