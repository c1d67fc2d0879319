/*
 * Shows or closes the house banner each time its object is enabled. The banner script is looked up
 * by tag when banner_script is empty and then kept for later enables.
 */
#include "promo/BannerHandlerScript.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "promo/custom_banner_timer.h"
#include "promo/promo_common.h"

namespace brack {

void BannerHandlerScript::reflect(TypeBuilder<BannerHandlerScript>& t) {
  t.field("hideOnThisPanel", &BannerHandlerScript::hideOnThisPanel)
      .field("banner_script", &BannerHandlerScript::banner_script);
}
BRACK_REGISTER(BannerHandlerScript)

void BannerHandlerScript::on_enable() {
  if (!banner_script) {
    GameObject* tagged = find_with_tag("custom_banner_timer");
    if (!tagged) {
      log().info("Could not find custom_banner_timer tag on any gameobject");
      return;
    }
    banner_script = tagged->get_component<custom_banner_timer>();
    if (!banner_script) {
      log().info("Could not find custom_banner_timer script on it's gameobject");
      return;
    }
  }
  // Checked after the lookup, so the reference is filled even when offline and the banner is left
  // as it was.
  if (!promo::internet_reachable(world())) return;
  if (hideOnThisPanel) banner_script->close_btn_banner();
  else banner_script->on_btn_banner();
}

}  // namespace brack
