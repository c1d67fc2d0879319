// A fade carrier: plays its named clip when told "fade_in" (the scope's
// black flash as the zoom crosses its threshold, and the like).
//
// Scene fields: `anim_name` (the clip); the object carries an Animation.
#pragma once

#include <string>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Animation;

class fade : public Behaviour {
  BRACK_BEHAVIOUR(fade)
 public:
  static void reflect(TypeBuilder<fade>& t);

  Ref<Animation> anim;
  std::string anim_name;

  void start() override;
  void fade_in();
};

}  // namespace brack
