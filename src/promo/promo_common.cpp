/*
 * Small lookups shared by the promotion behaviours, each giving false, null or an empty string
 * when what it needs is absent.
 */
#include "promo/promo_common.h"

#include "platform/core/world.h"
#include "platform/net/web_client.h"
#include "platform/services/services_config.h"
#include "platform/ui/image.h"
#include "promo/Get_Data_From_Server.h"
#include "promo/ad_network.h"

namespace brack::promo {

bool internet_reachable(const World& world) {
  const auto* web = world.service<WebClient>();
  // A run without a web client counts as offline.
  return web && web->internet_reachable();
}

Get_Data_From_Server* find_service(const World& world) {
  GameObject* ads = world.find_with_tag("ads_obj");
  // Null covers both a missing tagged object and one without the component.
  return ads ? ads->get_component<Get_Data_From_Server>() : nullptr;
}

ad_network* find_ad_network(const World& world) {
  GameObject* ads = world.find_with_tag("ads_obj");
  return ads ? ads->get_component<ad_network>() : nullptr;
}

void show_picture(Image& image, const AdPicture& picture) {
  // File and pixels are both handed over, whichever the slot uses.
  image.picture = picture.file;
  image.set_pixels(picture.pixels);
}

std::string privacy_link(const World& world) {
  const auto* settings = world.service<ServicesSettings>();
  // Callers test for the empty string before opening it.
  return settings ? settings->config.ad_network.privacy_link : std::string();
}

}  // namespace brack::promo
