// A mesh that shows a moment after the level appears: hidden at creation
// and, unless it rides a boat, taken out of its parent (keeping where it
// stands) on the first frame and shown 0.03 s later.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class MeshPart;

class enable_after : public Behaviour {
  BRACK_BEHAVIOUR(enable_after)
 public:
  static void reflect(TypeBuilder<enable_after>& t);

  static constexpr float kShowAfter = 0.03f;

  bool is_boat = false;
  Ref<MeshPart> mesh;

  void awake() override;
  void start() override;
  void enable_mesh();
};

}  // namespace brack
