// The release gate, one object in the start-up scene: on its first frame it
// opens (class-wide dev_release) once today's UTC date has reached the
// release date and the player is not in the held-back country ("Pakistan"),
// or in a development build whatever the country. Once open it is stored
// ("dev_rel" = 1) and never tested again.
// The start-up scene's preloadingscene sets expected_year = 2010 in a
// development build (through the type: get_component<read_date>()).
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class read_date : public Behaviour {
  BRACK_BEHAVIOUR(read_date)
 public:
  static void reflect(TypeBuilder<read_date>& t);
  static bool dev_release;
  int date = 0;
  int month = 0;
  int year = 0;
  int expected_date = 28;
  int expected_month = 5;
  int expected_year = 2016;

  void start() override;
  // Whether today (year, month, day) is on or after the release date.
  static bool released_by(int y, int m, int d, int ey, int em, int ed);
};

}  // namespace brack
