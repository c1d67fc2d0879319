/*
 * Creates each outside service from its part of the config and hands its ownership to the world.
 */
#include "platform/services/outside_services.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/net/web_client.h"
#include "platform/services/analytics.h"
#include "platform/services/local_ad_network.h"
#include "platform/services/share_sheet.h"

namespace brack {

void install_outside_services(World& world, const ServicesConfig& config, const std::filesystem::path& data_dir,
                              bool windowed) {
  world.add_service(std::make_unique<ServicesSettings>(config));
  world.add_service(std::make_unique<WebClient>(config.web));
  world.add_service(std::make_unique<LocalAdNetwork>(world, config.ad_network));
  world.add_service(std::make_unique<DesktopShareSheet>(windowed));
  // apply_services_json accepts only a plain file name here; an absolute path would replace
  // data_dir in this join.
  world.add_service(std::make_unique<JsonLinesAnalytics>(data_dir / config.analytics_file));
}

}  // namespace brack
