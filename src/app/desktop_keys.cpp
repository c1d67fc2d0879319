/*
 * Lets Escape or the gamepad's Start close an options panel or resume a pause, and sets the
 * pointer capture. on_input notes the mode and panel state as the frame begins; on_end_of_frame
 * compares them with the state then, so one press has one effect.
 */
#include "app/desktop_keys.h"

#include "core/interface_mode.h"
#include "core/player_options.h"
#include "core/stored_keys.h"
#include "menus/option_choice.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"

namespace brack {

namespace {

constexpr int kCapturedLook = 2;  // the mouse look option's "captured"

options_panel* open_options(World& world) {
  for (options_panel* p : world.find_objects_of_type<options_panel>())
    if (p->panel && p->panel->active_in_hierarchy()) return p;
  return nullptr;
}

bool level_in_play(World& world) {
  if (interface_mode::Mode != interface_mode::playing) return false;
  const GameObject* gui = world.find_with_tag("ingamegui");
  return gui && gui->active_in_hierarchy();
}

bool escape_pressed(const Input& input) { return input.key_down("Escape") || input.key_down("Pad Start"); }

}  // namespace

void DesktopKeys::on_input(World& world) {
  mode_at_start_ = interface_mode::Mode;
  panel_open_at_start_ = open_options(world) != nullptr;
}

void DesktopKeys::on_end_of_frame(World& world) {
  if (escape_pressed(world.input())) {
    options_panel* open = open_options(world);
    // When something else closed the panel during the frame, neither branch runs, so that press
    // does not also resume.
    if (panel_open_at_start_ && open) {
      open->close();
    } else if (!panel_open_at_start_ && mode_at_start_ == interface_mode::paused &&
               interface_mode::Mode == interface_mode::paused) {
      if (GameObject* gui = world.find_with_tag("ingamegui")) world.send(*gui, "resume_btn");
    }
  }
  auto* sdl = world.service<SdlInputService>();
  // Worked out after the Escape handling, so it sees that press's effect. Without an SDL service,
  // as in a replay, focus is not asked.
  captured_ = option_value(world.prefs(), keys::mouse_look) == kCapturedLook && level_in_play(world) &&
              !open_options(world) && (!sdl || sdl->feed().focused());
  if (sdl) sdl->feed().set_captured(captured_);
}

}  // namespace brack
