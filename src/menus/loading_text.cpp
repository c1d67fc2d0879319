/*
 * Loads a scene in a coroutine while the loading screen shows its progress. Either start message
 * launches load, which calls show_progress once a frame until the load is done or show_progress
 * sets loaded. update animates the caption independently and stops changing it once loaded is set.
 */
#include "menus/loading_text.h"

#include <algorithm>
#include <memory>

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack {

void loading_text::reflect(TypeBuilder<loading_text>& t) {
  t.field("loading_string", &loading_text::loading_string)
      .field("objs", &loading_text::objs)
      .field("percentage_loaded", &loading_text::percentage_loaded)
      .field("loading_bar", &loading_text::loading_bar)
      .field("changer", &loading_text::changer)
      .field("looper", &loading_text::looper)
      .field("loaded", &loading_text::loaded)
      .field("counter", &loading_text::counter)
      .message<&loading_text::start_loading>("start_loading")
      .message<&loading_text::start_loading_loaded>("start_loading_loaded")
      .message<&loading_text::onlick_next_pressed>("onlick_next_pressed");
}
BRACK_REGISTER(loading_text)

void loading_text::on_enable() {
  // A value left true would end the loop in load before it showed any progress.
  loaded = false;
  for (const ObjectRef& o : objs)
    if (o) o->set_active(false);
}

void loading_text::start_loading(const std::string& scene_name) { start_routine(load(scene_name)); }

void loading_text::start_loading_loaded() { start_routine(load(world().active_scene_name())); }

// The name is taken by value because the coroutine outlives the call, and a reference could dangle
// after the first co_await.
Routine loading_text::load(std::string scene_name) {
  // One frame first, so the loading screen is drawn before the work starts.
  co_await next_frame();
  std::shared_ptr<SceneLoad> op = world().load_scene_async(scene_name);
  while (!op->done() && !loaded) {
    show_progress(op->progress(), op->allow_activation);
    co_await next_frame();
  }
}

void loading_text::show_progress(float progress, bool& allow_activation) {
  if (loading_bar) loading_bar->fill_amount = progress;
  // Progress is scaled so that the parked value reads as 100: 0.45 / 0.9 gives 50.
  const int percent = static_cast<int>(100.0f * std::clamp(progress / kReady, 0.0f, 1.0f));
  // An exact comparison, relying on the engine parking at this very float; any other value is
  // shown as a plain percentage.
  if (progress != kReady) {
    if (percentage_loaded) percentage_loaded->text = std::to_string(percent) + "%";
  } else if (counter < kHoldFrames) {
    if (loading_bar) loading_bar->fill_amount = 0.98f;
    // Counts one step a frame, so with counter starting at 0, "99%" stays for 15 frames before the
    // last branch runs.
    ++counter;
    if (percentage_loaded) percentage_loaded->text = "99%";
  } else {
    loaded = true;
    if (percentage_loaded) percentage_loaded->text = "Done";
    if (loading_bar) loading_bar->fill_amount = 1.0f;
    // This refers to the load's own flag, so setting it lets the held-back scene activate.
    allow_activation = true;
  }
}

void loading_text::update() {
  // The first seven frames return here and the eighth moves the caption on.
  if (++looper <= kCaptionFrames - 1) return;
  looper = 0;
  ++changer;
  if (loaded || !loading_string) return;
  // The phases 1, 2 and 3 show one, two and three dots, then the cycle repeats.
  switch (changer % 3) {
    case 1: loading_string->text = "LOADING ."; break;
    case 2: loading_string->text = "LOADING .."; break;
    default: loading_string->text = "LOADING ..."; break;
  }
}

}  // namespace brack
