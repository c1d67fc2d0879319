/*
 * Decides at start whether the class-wide dev_release flag is set, from a stored answer first and
 * otherwise from the UTC date and the stored country. An opening reached by the date test is
 * written back to the preferences, so later runs return early.
 */
#include "promo/read_date.h"

#include <nlohmann/json.hpp>
#include <tuple>

#include "core/outside_links.h"
#include "core/stored_keys.h"
#include "platform/core/class_wide.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/platform_services.h"

namespace brack {

namespace {
constexpr const char* kHeldBackCountry = "Pakistan";
}

bool read_date::dev_release = false;
BRACK_CLASS_WIDE(read_date, dev_release);

void read_date::reflect(TypeBuilder<read_date>& t) {
  t.field("date", &read_date::date)
      .field("month", &read_date::month)
      .field("year", &read_date::year)
      .field("expected_date", &read_date::expected_date)
      .field("expected_month", &read_date::expected_month)
      .field("expected_year", &read_date::expected_year);
}
BRACK_REGISTER(read_date)

bool read_date::released_by(int y, int m, int d, int ey, int em, int ed) {
  // Tuples compare year, then month, then day: 2016-6-1 is past 2016-5-28 because 6 > 5 settles it
  // before the days are looked at.
  return std::tie(y, m, d) >= std::tie(ey, em, ed);
}

void read_date::start() {
  PrefStore& store = world().prefs();
  if (!store.has(keys::dev_rel)) store.set_int(keys::dev_rel, 0);
  if (store.get_int(keys::dev_rel) != 0) {
    dev_release = true;
    // The date fields keep their earlier values on this path.
    return;
  }
  const UtcDate today = world().platform().utc_now();
  date = today.day;
  month = today.month;
  year = today.year;
  if (!released_by(year, month, date, expected_year, expected_month, expected_date)) {
    dev_release = false;
    return;
  }
  // When the country holds the release back, dev_release is left as it was and nothing is stored,
  // so the next start tests again.
  if (store.get_string(keys::which_country) != kHeldBackCountry || start_up_flags::ignore_country) {
    dev_release = true;
    store.set_int(keys::dev_rel, 1);
  }
}

}  // namespace brack
