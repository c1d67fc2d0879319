// A scope-step button: a finger that lifts over it takes the scope one step
// in or out (shared by every gun). It shows its active image while pressed.
//
// Scene fields: `btnType` (0 zoom in, 1 zoom out), `guiBtn` (the button's
// widget, for the touch test; its own object when left empty), `imgSimple`,
// `imgActive` (its two images). On the desktop E and Q press them.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class ZoomInOut : public Behaviour {
  BRACK_BEHAVIOUR(ZoomInOut)
 public:
  static void reflect(TypeBuilder<ZoomInOut>& t);

  enum class ButtonType { zoomIn = 0, zoomOut = 1 };

  ButtonType btnType = ButtonType::zoomIn;
  ObjectRef guiBtn;
  ObjectRef imgSimple;
  ObjectRef imgActive;

  // The step buttons go up to step 3 whatever the gun's list holds.
  static constexpr int kHighestStep = 3;

  void update() override;

 private:
  void show_active(bool active);
  void step();
};

}  // namespace brack
