// The screen as the game asks the phone to keep it: never dim or lock while
// the game runs, held in landscape-left, at a target frame rate. Game code
// sets the wishes; the windowed loop applies them to the window (a headless
// run only records them).
//
//   if (auto* screen = world().service<DeviceScreen>()) screen->set_never_sleep(true);
#pragma once

#include "platform/core/service.h"

namespace brack {

enum class ScreenOrientation { any = 0, portrait = 1, landscape_left = 2, landscape_right = 3 };
const char* screen_orientation_name(ScreenOrientation o);

class DeviceScreen : public EngineService {
 public:
  static constexpr int kNoTarget = -1;

  bool never_sleep() const { return never_sleep_; }
  ScreenOrientation orientation() const { return orientation_; }
  // Frames per second the loop aims for; kNoTarget leaves it to the loop.
  int target_frame_rate() const { return target_frame_rate_; }

  void set_never_sleep(bool on) { never_sleep_ = on; }
  void set_orientation(ScreenOrientation o) { orientation_ = o; }
  // Values below 1 (other than kNoTarget) are taken as "no target".
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps >= 1 ? fps : kNoTarget; }

  // Hands changed wishes to SDL once a frame (windowed runs).
  void on_render(World&) override;

 private:
  bool never_sleep_ = false;
  ScreenOrientation orientation_ = ScreenOrientation::any;
  int target_frame_rate_ = kNoTarget;
  bool applied_never_sleep_ = false;
  ScreenOrientation applied_orientation_ = ScreenOrientation::any;
};

}  // namespace brack
