// One row of the options panel: a button that steps a stored option through
// its choices, showing the one in effect. A click (message "next") stores the
// next choice and tells the level at once (the HUD layout, the field of view;
// the look and crosshair read theirs each frame), so a change on the pause
// panel shows when play resumes.
//
// Scene fields: `key` (the option's key, see core/player_options.h),
// `values` (its choices in order), `names` (what each is shown as),
// `value_text` (the Text showing it), `localized_names` (optional: the names
// again for every language number in turn, language 0 first, so the value
// follows the player's language as the menus' texts do; Arabic is laid out
// right to left).
#pragma once

#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Text;

class option_choice : public Behaviour {
  BRACK_BEHAVIOUR(option_choice)
 public:
  static void reflect(TypeBuilder<option_choice>& t);

  std::string key;
  std::vector<int> values;
  std::vector<std::string> names;
  std::vector<std::string> localized_names;
  Ref<Text> value_text;
  int shown = 0;  // the value on show

  void start() override;
  void on_enable() override;
  void next();

  // Tells everything in the world that applies options once that they changed.
  static void notify_changed(World& world);

 private:
  void show_stored();
};

// The options panel's door: open() shows `panel`, close() hides it.
class options_panel : public Behaviour {
  BRACK_BEHAVIOUR(options_panel)
 public:
  static void reflect(TypeBuilder<options_panel>& t);
  ObjectRef panel;
  void open();
  void close();
};

// The pause panel's "save replay": keep() asks the run's recorder to keep the
// recording so far (see core/replay_request.h) and the button's `label` says so.
class replay_keep : public Behaviour {
  BRACK_BEHAVIOUR(replay_keep)
 public:
  static void reflect(TypeBuilder<replay_keep>& t);
  Ref<Text> label;
  int presses = 0;
  void keep();
};

// The on-screen frame counter (option "show_fps"): the frames of the last
// half second, as frames a second, on the Text it sits on; empty when off.
class frame_counter : public Behaviour {
  BRACK_BEHAVIOUR(frame_counter)
 public:
  static void reflect(TypeBuilder<frame_counter>& t);
  bool shown = false;
  float fps = 0.0f;
  void update() override;

 private:
  float seconds_ = 0.0f;
  int frames_ = 0;
};

}  // namespace brack
