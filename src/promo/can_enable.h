// On a promotional control the release gate holds back: hidden until the
// gate opens (unless it may show without the date, or is the language
// button), and hidden in the held-back country unless the build ignores it.
// Checked on the first frame and each time the control is enabled, since the
// country can arrive later in the run.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class can_enable : public Behaviour {
  BRACK_BEHAVIOUR(can_enable)
 public:
  static void reflect(TypeBuilder<can_enable>& t);
  bool is_language_changer_button = false;
  bool can_show_without_date = false;

  void start() override;
  void on_enable() override;

 private:
  void check();
};

}  // namespace brack
