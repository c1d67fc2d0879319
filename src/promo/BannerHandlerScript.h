// On a panel: when the panel shows, the house banner shows too, or hides
// when `hideOnThisPanel` is set (with no internet nothing changes).
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class custom_banner_timer;

class BannerHandlerScript : public Behaviour {
  BRACK_BEHAVIOUR(BannerHandlerScript)
 public:
  static void reflect(TypeBuilder<BannerHandlerScript>& t);
  bool hideOnThisPanel = false;
  Ref<custom_banner_timer> banner_script;

  void on_enable() override;
};

}  // namespace brack
