// Small lookups the promotion and ad behaviours share.
#pragma once

#include <string>

namespace brack {

class World;
class Image;
class Get_Data_From_Server;
class ad_network;
struct AdPicture;

namespace promo {

// Whether the platform reports the internet reachable (a run without a web
// client has none).
bool internet_reachable(const World& world);
// The promotion service and the ad wrapper on the object tagged "ads_obj".
Get_Data_From_Server* find_service(const World& world);
ad_network* find_ad_network(const World& world);
// Shows `picture` on `image` (a downloaded one over the content file).
void show_picture(Image& image, const AdPicture& picture);
// The ad network's privacy page from the services settings (empty when none).
std::string privacy_link(const World& world);

}  // namespace promo
}  // namespace brack
