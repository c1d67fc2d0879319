// The patrol routes on the "dest_wand" object: one ordered route per spawn id.
#pragma once

#include <vector>

#include "enemies/class_of_trans.h"
#include "platform/core/type_registry.h"

namespace brack {

class array_class_of_trans : public Behaviour {
  BRACK_BEHAVIOUR(array_class_of_trans)
 public:
  static void reflect(TypeBuilder<array_class_of_trans>& t);

  // The route of `spawn_id`; null when there is none.
  const class_of_trans* route(int spawn_id) const { return route_at(class_of_trans_array_, spawn_id); }

  std::vector<class_of_trans> class_of_trans_array_;
};

}  // namespace brack
