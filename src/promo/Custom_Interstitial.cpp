/*
 * Picks a cached picture, shows it full screen and opens its link on request. The event raised by
 * the ad wrapper leads to Show_Custom_Interstitial, which copies the link and picture for one slot
 * from the service and notes the slot in random_number_for_links; open_game later reads the link
 * from that same slot.
 */
#include "promo/Custom_Interstitial.h"

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/services/platform_services.h"
#include "platform/ui/image.h"
#include "promo/Get_Data_From_Server.h"
#include "promo/ad_network.h"
#include "promo/promo_common.h"

namespace brack {

namespace {
constexpr int kAllCached = 5;  // the count at which a random cached picture is shown
constexpr int kSlots = 5;
}  // namespace

void Custom_Interstitial::reflect(TypeBuilder<Custom_Interstitial>& t) {
  using C = Custom_Interstitial;
  t.field("inst_bg", &C::inst_bg)
      .field("inst_images", &C::inst_images)
      .field("links", &C::links)
      .field("server_obj", &C::server_obj)
      .field("random_number_for_links", &C::random_number_for_links)
      .message<&C::Show_Custom_Interstitial>("Show_Custom_Interstitial")
      .message<&C::open_game>("open_game")
      .message<&C::close_btn>("close_btn")
      .message<&C::open_privacy>("open_privacy");
}
BRACK_REGISTER(Custom_Interstitial)

void Custom_Interstitial::find_service() {
  if (!server_obj) server_obj = promo::find_service(world());
}

void Custom_Interstitial::start() {
  random_number_for_links = Get_Data_From_Server::inst_random_no;
  show(false);
  find_service();
}

void Custom_Interstitial::on_enable() {
  find_service();
  // Held by a weak handle: a world torn down without disabling its objects
  // leaves a subscriber that calls nobody.
  ObjectRef self = game_object().ref();
  ad_network::On_Show_Custom_Interstitial.subscribe(this, [self] {
    if (!self) return;
    if (auto* inst = self->get_component<Custom_Interstitial>()) inst->Show_Custom_Interstitial();
  });
}

// The subscription is keyed by this, so the same pointer has to be passed here as in on_enable.
void Custom_Interstitial::on_disable() { ad_network::On_Show_Custom_Interstitial.unsubscribe(this); }

void Custom_Interstitial::show(bool visible) {
  if (inst_bg) inst_bg->game_object().set_active(visible);
}

void Custom_Interstitial::Show_Custom_Interstitial() {
  if (!promo::internet_reachable(world())) {
    // Also takes down an interstitial that is already on screen.
    show(false);
    return;
  }
  find_service();
  // Grows the lists to cover slots 0 to 4 and leaves existing entries, such as the built-in
  // picture, in place.
  if (inst_images.size() < kSlots) inst_images.resize(kSlots);
  if (links.size() < kSlots) links.resize(kSlots);
  const int counter = Get_Data_From_Server::inst_counter;
  // A count of 3 picks slot 3, the newest, and 0 picks the built-in picture. A count of 5 lies
  // past the last slot, so a random one is used instead.
  const int p = counter == kAllCached ? random().range(1, kSlots) : counter;
  if (p < 0 || p >= kSlots) return;
  const auto slot = static_cast<std::size_t>(p);
  if (server_obj) {
    const std::string link = server_obj->get_inst_link(p);
    auto picture = server_obj->get_inst_image(p);
    // Link and picture are replaced together or not at all; a half-filled pair would open a
    // different game from the one shown.
    if (!link.empty() && picture && promo::may_promote(link, world().platform().application_id())) {
      links[slot] = link;
      inst_images[slot].pixels = std::move(picture);
    }
  }
  random_number_for_links = p;
  if (inst_bg) promo::show_picture(*inst_bg, inst_images[slot]);
  show(true);
}

void Custom_Interstitial::open_game() {
  const int p = random_number_for_links;
  // links may still be shorter than the slot number if nothing has been shown yet. An empty link
  // opens nothing, but the interstitial closes all the same.
  if (p >= 0 && static_cast<std::size_t>(p) < links.size() && !links[static_cast<std::size_t>(p)].empty())
    world().platform().open_url(links[static_cast<std::size_t>(p)]);
  show(false);
}

void Custom_Interstitial::close_btn() { show(false); }

void Custom_Interstitial::open_privacy() {
  const std::string link = promo::privacy_link(world());
  if (!link.empty()) world().platform().open_url(link);
}

}  // namespace brack
