// The language buttons of the settings screen: choose(n) stores n as
// "language_selected" and every text and picture of the scene changes to
// that language at once. Numbers outside the languages shipped are refused.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class language_choice : public Behaviour {
  BRACK_BEHAVIOUR(language_choice)
 public:
  static void reflect(TypeBuilder<language_choice>& t);

  static constexpr int kFirstLanguage = 1;
  static constexpr int kLastLanguage = 5;

  int selected = 1;  // the language shown, as last chosen or stored

  void start() override;
  void choose(int language);
};

}  // namespace brack
