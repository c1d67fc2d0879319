// The lifetime of an acid effect: it removes itself `time_to_destroy`
// seconds after it appears and then tells its maker it may spit again (a
// zombie's melee attack), or moves a path mover on to its next waypoint.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class destroy_after_new : public Behaviour {
  BRACK_BEHAVIOUR(destroy_after_new)
 public:
  static void reflect(TypeBuilder<destroy_after_new>& t);

  float time_to_destroy = 1.0f;
  ObjectRef made_obj;

  void start() override;
  void on_destroy() override;

  void method_making_me(ObjectRef maker);
};

}  // namespace brack
