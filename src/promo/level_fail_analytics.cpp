/*
 * Reports from on_enable, so each enabling counts as a failure.
 */
#include "promo/level_fail_analytics.h"

#include "promo/analytics_events.h"

namespace brack {

BRACK_REGISTER(level_fail_analytics)

void level_fail_analytics::on_enable() { promo::level_event(world(), "Level_Fail"); }

}  // namespace brack
