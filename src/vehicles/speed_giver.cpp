/*
 * Exposes the record's fields by name; the class does no work itself, and
 * loop_flyer::take_record() reads the values.
 */
#include "vehicles/speed_giver.h"

namespace brack {

void speed_giver::reflect(TypeBuilder<speed_giver>& t) {
  t.field("speed", &speed_giver::speed)
      .field("can_alert", &speed_giver::can_alert)
      .field("can_fail_level", &speed_giver::can_fail_level)
      .field("interjection_point", &speed_giver::interjection_point);
}
BRACK_REGISTER(speed_giver)

}  // namespace brack
