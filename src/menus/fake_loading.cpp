/*
 * Counts a fixed wait on enable and drives a fill image from the share of it that has passed. The
 * length moves into originalTime when the object is enabled, which frees timeToLoad to count up
 * from zero in update until it passes that length.
 */
#include "menus/fake_loading.h"

#include "menus/preloadingscene.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace brack {

void fake_loading::reflect(TypeBuilder<fake_loading>& t) {
  t.field("timeToLoad", &fake_loading::timeToLoad)
      .field("buttonToLoad", &fake_loading::buttonToLoad)
      .field("canRun", &fake_loading::canRun)
      .field("originalTime", &fake_loading::originalTime)
      .field("preloadingscene_script", &fake_loading::preloadingscene_script);
}
BRACK_REGISTER(fake_loading)

void fake_loading::on_enable() {
  if (buttonToLoad) {
    // A fill method already set in the scene is kept.
    if (buttonToLoad->fill_method == FillMethod::none) buttonToLoad->fill_method = FillMethod::horizontal;
    buttonToLoad->fill_amount = 0.0f;
  }
  canRun = true;
  originalTime = timeToLoad;
  timeToLoad = 0.0f;
}

void fake_loading::update() {
  if (!canRun) return;
  timeToLoad += delta_time();
  // With a wait of 7 seconds, 3.5 seconds in gives 0.5; a wait of zero shows a full bar instead of
  // dividing by zero.
  if (buttonToLoad) buttonToLoad->fill_amount = originalTime > 0.0f ? timeToLoad / originalTime : 1.0f;
  if (timeToLoad <= originalTime) return;
  // Cleared before the call, so later frames return early and now_start is not called again.
  canRun = false;
  if (preloadingscene_script) preloadingscene_script->now_start();
  else log().warning("fake_loading: no preloadingscene on " + game_object().path());
}

}  // namespace brack
