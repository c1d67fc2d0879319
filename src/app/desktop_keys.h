// What a desktop player's Escape does beyond pausing, and the captured
// pointer. Escape on an open options panel closes it; on the pause panel it
// resumes (in play the level's own controls pause on it). With the mouse
// look option "captured" the pointer is held by the window (SDL's relative
// mouse mode) while a level is in play and no panel is open, so the mouse
// turns the view without a button held; a pause, an options panel, an end
// panel or leaving the level lets it go.
//
// The state it goes by is the one the frame began with: the Escape that
// pauses a level this frame does not also resume it.
#pragma once

#include "platform/core/service.h"

namespace brack {

class DesktopKeys : public EngineService {
 public:
  void on_input(World& world) override;
  void on_end_of_frame(World& world) override;
  bool pointer_captured() const { return captured_; }

 private:
  int mode_at_start_ = 0;
  bool panel_open_at_start_ = false;
  bool captured_ = false;
};

}  // namespace brack
