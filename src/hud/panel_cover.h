// What play shows over the view that no panel may sit under: the tutorial's
// hints. While the pause or an end panel is up they are put away, and those
// that were showing come back when play goes on (never after the level has
// ended). A hint the tutorial opens meanwhile waits under its container.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class panel_cover : public Behaviour {
  BRACK_BEHAVIOUR(panel_cover)
 public:
  static void reflect(TypeBuilder<panel_cover>& t);

  std::vector<ObjectRef> hidden_under_panels;  // configured
  std::vector<ObjectRef> put_away;             // those this cover hid
  bool covered = false;

  void late_update() override;
};

}  // namespace brack
