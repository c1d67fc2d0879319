/*
 * Reports the store as opened whenever its object is enabled, and does nothing when the world has
 * no analytics service.
 */
#include "promo/store_open_analytics.h"

#include "platform/core/world.h"
#include "platform/services/analytics.h"

namespace brack {

namespace {
constexpr const char* kSoftCurrencyStore = "soft";
}  // namespace

BRACK_REGISTER(store_open_analytics)

void store_open_analytics::on_enable() {
  if (Analytics* a = world().service<Analytics>()) a->store_opened(kSoftCurrencyStore);
}

}  // namespace brack
