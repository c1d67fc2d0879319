// Render demo: turns the scene's sky slowly so the clouds drift past.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class render_demo_sky_spin : public Behaviour {
  BRACK_BEHAVIOUR(render_demo_sky_spin)
 public:
  static void reflect(TypeBuilder<render_demo_sky_spin>& t);
  void update() override;

  float speed = 3.0f;     // degrees per second
  float rotation = 0.0f;  // the last "_Rotation" written
};

}  // namespace brack
