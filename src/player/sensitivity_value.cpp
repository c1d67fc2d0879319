/*
 * Keeps the slider, the stored setting and MouseLook::sensitivity in step. show_stored goes from
 * store to slider and writes a default of 1.0 if none exists; on_slider_change goes the other way.
 */
#include "player/sensitivity_value.h"

#include <algorithm>

#include "core/stored_keys.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/slider.h"
#include "player/mouse_look.h"

namespace brack {

void sensitivity_value::reflect(TypeBuilder<sensitivity_value>& t) {
  t.field("slider", &sensitivity_value::slider)
      .message<&sensitivity_value::on_slider_change>("on_slider_change");
}
BRACK_REGISTER(sensitivity_value)

void sensitivity_value::show_stored() {
  PrefStore& prefs = world().prefs();
  float shown = 0.5f;
  if (prefs.has(keys::sen_value)) {
    shown = prefs.get_float(keys::sen_value, 1.0f) * 0.5f;
  } else {
    prefs.set_float(keys::sen_value, 1.0f);
  }
  // Showing the stored value is not a change by the player.
  if (slider) slider->set_value_without_notify(shown);
  MouseLook::sensitivity = 2.0f * shown;
}

void sensitivity_value::on_slider_change() {
  if (!slider) return;
  // A slider at 0.7 stores 1.4. At 0 it stores 0.1, so the look never stops responding altogether.
  const float stored = std::clamp(2.0f * slider->value, kLowest, kHighest);
  world().prefs().set_float(keys::sen_value, stored);
  MouseLook::sensitivity = stored;
}

}  // namespace brack
