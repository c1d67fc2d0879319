/*
 * Looks up the Analytics service and reads GameManager::level_no at each call, passing the event
 * name on unchanged.
 */
#include "promo/analytics_events.h"

#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/services/analytics.h"

namespace brack::promo {

void level_event(const World& world, const char* name) {
  if (Analytics* a = world.service<Analytics>()) a->custom_event(name, {{"level_number", GameManager::level_no}});
}

}  // namespace brack::promo
