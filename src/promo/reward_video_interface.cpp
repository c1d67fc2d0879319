/*
 * Offers a rewarded video and pays out when it completes. A press hands this object to the ad
 * wrapper, and the result comes back through CompleteMethod, which either asks the in-game
 * interface to add the coins or pays a gift straight into the stored total. On phones, start and
 * each later enabling also decide whether the object shows at all.
 */
#include "promo/reward_video_interface.h"

#include "core/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/platform_services.h"
#include "platform/ui/text.h"
#include "promo/ad_network.h"

namespace brack {

void reward_video_interface::reflect(TypeBuilder<reward_video_interface>& t) {
  using R = reward_video_interface;
  t.field("is_double_coins", &R::is_double_coins)
      .field("is_any_panel_to_enable", &R::is_any_panel_to_enable)
      .field("random_coins_or_not", &R::random_coins_or_not)
      .field("how_much_coins_to_give", &R::how_much_coins_to_give)
      .field("random_range_start", &R::random_range_start)
      .field("random_range_end", &R::random_range_end)
      .field("panel_to_enable_for_reward", &R::panel_to_enable_for_reward)
      .field("coins_text", &R::coins_text)
      .field("ingameGUI_script", &R::ingameGUI_script)
      .field("ads_obj", &R::ads_obj)
      .field("last_gift", &R::last_gift)
      .message<&R::double_coins_pressed>("double_coins_pressed")
      .message<&R::CompleteMethod>("CompleteMethod")
      .message<&R::panel_close_button>("panel_close_button");
}
BRACK_REGISTER(reward_video_interface)

void reward_video_interface::start() {
  if (GameObject* ads = find_with_tag("ads_obj")) ads_obj = ads->ref();
  show_when_ready();
}

void reward_video_interface::on_enable() {
  // Before start has run, ads_obj may not have been looked up yet, so the first check is left to
  // start.
  if (started()) show_when_ready();
}

// On phones the button is there exactly when a video is; elsewhere the
// scene decides.
void reward_video_interface::show_when_ready() {
  if (!world().platform().is_phone()) return;
  const ad_network* wrapper = ads_obj ? ads_obj->get_component<ad_network>() : nullptr;
  // This switches off the object itself, so a hidden offer is checked again only when something
  // else activates it. A missing wrapper counts as no video.
  game_object().set_active(wrapper && wrapper->Is_RewardVideoPlacementReady());
}

void reward_video_interface::double_coins_pressed() {
  // The ad object may not have existed at start, so it is looked up again on demand.
  if (!ads_obj)
    if (GameObject* ads = find_with_tag("ads_obj")) ads_obj = ads->ref();
  ad_network* wrapper = ads_obj ? ads_obj->get_component<ad_network>() : nullptr;
  // The wrapper is given this object so that the result can be sent back to it.
  if (wrapper) wrapper->ShowRewardVideo(game_object().ref());
}

void reward_video_interface::CompleteMethod(bool completed) {
  // A video that was not watched to the end pays nothing and leaves the offer showing.
  if (!completed) return;
  // Doubling takes precedence: it returns before the gift code, so one video never pays both ways.
  if (is_double_coins) {
    if (!ingameGUI_script)
      if (GameObject* gui = find_with_tag("ingamegui")) ingameGUI_script = gui->ref();
    // The interface sits above this folder: it is told by its message.
    if (ingameGUI_script) send(*ingameGUI_script, "reward_video_add_coins");
    game_object().set_active(false);
    return;
  }
  // Without this flag no gift is paid, even if an amount is set.
  if (!is_any_panel_to_enable) return;
  if (panel_to_enable_for_reward) panel_to_enable_for_reward->set_active(true);
  // The amount is drawn once and kept, so the text and the stored total agree.
  last_gift = random_coins_or_not ? random().range(random_range_start, random_range_end) : how_much_coins_to_give;
  if (coins_text) coins_text->text = std::to_string(last_gift);
  PrefStore& store = world().prefs();
  // Adds to what is stored: 250 coins and the default gift of 10 make 260.
  store.set_int(keys::total_coins, store.get_int(keys::total_coins) + last_gift);
}

void reward_video_interface::panel_close_button() {
  if (panel_to_enable_for_reward) panel_to_enable_for_reward->set_active(false);
  // Closing the gift panel withdraws the offer as well.
  game_object().set_active(false);
}

}  // namespace brack
