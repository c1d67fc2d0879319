// Sends the standard store-opened event (store type "soft", the in-game
// currency) each time the item store panel shows.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class store_open_analytics : public Behaviour {
  BRACK_BEHAVIOUR(store_open_analytics)
 public:
  void on_enable() override;
};

}  // namespace brack
