// The advert LocalAdNetwork shows: counts down in real time, then lets the
// player close it. It reports its result exactly once: "finished" when closed
// after the countdown, "skipped" when closed (or taken away) before.
#pragma once

#include <functional>
#include <string>

#include "platform/core/type_registry.h"
#include "platform/services/ad_network.h"

namespace brack {

class Text;

class AdOverlay : public Behaviour {
  BRACK_BEHAVIOUR(AdOverlay)
 public:
  static void reflect(TypeBuilder<AdOverlay>& t);

  std::string placement;
  float seconds_left = 0.0f;
  bool reported = false;
  Ref<Text> countdown_text;
  Ref<Text> close_caption;
  std::function<void(AdResult)> on_done;

  void update() override;
  void on_destroy() override;
  // The close button.
  void close_ad();

 private:
  void report(AdResult result);
  void show_countdown();
};

}  // namespace brack
