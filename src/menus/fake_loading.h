// The start-up scene's loading bar: a fixed wait of `timeToLoad` seconds
// (counted in the same field once it runs), shown as a fill, after which the
// held-back main menu may come in. It is a wait, not a progress display.
//
// Scene fields: `buttonToLoad` (the fill image), `preloadingscene_script`.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;
class preloadingscene;

class fake_loading : public Behaviour {
  BRACK_BEHAVIOUR(fake_loading)
 public:
  static void reflect(TypeBuilder<fake_loading>& t);

  static constexpr float kDefaultSeconds = 7.0f;

  float timeToLoad = kDefaultSeconds;  // the wait, then the time spent once running
  Ref<Image> buttonToLoad;
  bool canRun = true;
  float originalTime = 0.0f;
  Ref<preloadingscene> preloadingscene_script;

  void on_enable() override;
  void update() override;
};

}  // namespace brack
