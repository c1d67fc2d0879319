// The tabs inside an upgrade card: every tab hidden on the first frame, then
// active(no) shows tab `no` alone.
//
// Scene fields: `items` (one object per tab), `first_tab` (the tab shown
// after the first frame hides them all; -1, the default, shows none).
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class weapon_upgrade : public Behaviour {
  BRACK_BEHAVIOUR(weapon_upgrade)
 public:
  static void reflect(TypeBuilder<weapon_upgrade>& t);

  std::vector<ObjectRef> items;
  int first_tab = -1;

  void start() override;
  void active(int no);
};

}  // namespace brack
