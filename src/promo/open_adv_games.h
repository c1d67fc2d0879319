// Opens a store page for an application id: the Android store's app page on
// Android and the desktop, the iOS store's app link on iOS.
#pragma once

#include <string>

#include "platform/core/type_registry.h"

namespace brack {

class open_adv_games : public Behaviour {
  BRACK_BEHAVIOUR(open_adv_games)
 public:
  static void reflect(TypeBuilder<open_adv_games>& t);
  std::string android_store_prefix = "https://play.google.com/store/apps/details?id=";
  std::string ios_store_prefix = "itms-apps://itunes.apple.com/app/";

  void open_link(const std::string& pkg_id);
};

}  // namespace brack
