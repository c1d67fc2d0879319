#include "app/engine_setup.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void add_engine_services(World&, const AppOptions&) {}

bool run_windowed_app(World&, const AppOptions&, const std::function<void(long long)>&) {
  log().error("this build has no window yet: run with --headless");
  return false;
}

}  // namespace brack
