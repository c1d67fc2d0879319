#include "enemies/point_list.h"

#include "platform/core/world.h"

namespace brack::points {

void class_of_trans::reflect(TypeBuilder<class_of_trans>& t) { t.field("trasn", &class_of_trans::trasn); }
BRACK_REGISTER(class_of_trans)

class_of_trans* find_point_list(World& world, std::string_view tag) {
  GameObject* holder = world.find_with_tag(tag);
  return holder ? holder->get_component<class_of_trans>() : nullptr;
}

}  // namespace brack::points
