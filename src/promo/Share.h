// Shares the game through the platform's share sheet (Android only; on other
// platforms sharing does nothing). The sheet is the world's ShareSheet
// service: on the desktop it copies the text to the clipboard and logs it.
#pragma once

#include <string>

#include "platform/core/type_registry.h"

namespace brack {

class Share : public Behaviour {
  BRACK_BEHAVIOUR(Share)
 public:
  static void reflect(TypeBuilder<Share>& t);
  // The platform side, as looked up on the first frame (empty: none).
  static std::string sharePluginClass;
  static std::string unityPlayer;
  static std::string currentActivity;

  void start() override;
  void share_game();
  void CallShare(const std::string& handline, const std::string& subject, const std::string& text);
  void CallShare();
};

}  // namespace brack
