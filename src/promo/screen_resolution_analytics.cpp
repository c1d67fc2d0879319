#include "promo/screen_resolution_analytics.h"

#include "platform/core/world.h"
#include "platform/services/analytics.h"

namespace brack {

namespace {
// The name the reports have always used, trailing blank included.
constexpr const char* kResolutionEvent = "ScreenResolution ";
}  // namespace

BRACK_REGISTER(screen_resolution_analytics)

void screen_resolution_analytics::start() {
  const Vec2 size = world().screen_size();
  const std::string value = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
  if (Analytics* a = world().service<Analytics>()) a->custom_event(kResolutionEvent, {{"Width*Height", value}});
}

}  // namespace brack
