// The analytics events, one small behaviour each, placed where the event
// happens: the level scene (Level_Start, ScreenResolution), the level's
// complete and failed panels, the item store panel. They send to the world's
// Analytics service; without one nothing is sent.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class level_Start_analytics : public Behaviour {
  BRACK_BEHAVIOUR(level_Start_analytics)
 public:
  void start() override;
};

class level_complete_analytics : public Behaviour {
  BRACK_BEHAVIOUR(level_complete_analytics)
 public:
  void on_enable() override;
};

class level_fail_analytics : public Behaviour {
  BRACK_BEHAVIOUR(level_fail_analytics)
 public:
  void on_enable() override;
};

class screen_resolution_analytics : public Behaviour {
  BRACK_BEHAVIOUR(screen_resolution_analytics)
 public:
  void start() override;
};

class store_open_analytics : public Behaviour {
  BRACK_BEHAVIOUR(store_open_analytics)
 public:
  void on_enable() override;
};

}  // namespace brack
