#include "enemies/point_list.h"

namespace brack {

void point_list::reflect(TypeBuilder<point_list>& t) { t.field("trasn", &point_list::trasn); }

// Registered under the name content gives it.
const TypeInfo& point_list::static_type() {
  static const TypeInfo& info = TypeRegistry::instance().define<point_list>("class_of_trans");
  return info;
}
[[maybe_unused]] static const bool brack_registered_point_list = (point_list::static_type(), true);

}  // namespace brack
