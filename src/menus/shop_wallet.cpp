/*
 * Keeps no state of its own: the balance is read from the preference store on each call and
 * written back only by a payment that succeeds.
 */
#include "menus/shop_wallet.h"

#include <cctype>

#include "core/stored_keys.h"
#include "platform/core/behaviour.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack::shop_wallet {

namespace {
// Nine digits: every price fits an int.
constexpr int kMaxPriceDigits = 9;
}  // namespace

int coins(const PrefStore& store) { return store.get_int(keys::total_coins, 0); }

bool pay(PrefStore& store, int price) {
  const int balance = coins(store);
  // A negative price has to be refused because subtracting it would add coins.
  if (price < 0 || balance < price) return false;
  store.set_int(keys::total_coins, balance - price);
  return true;
}

std::optional<int> price_in(std::string_view label) {
  int value = 0;
  int digits = 0;
  // Text before the first digit is skipped, and commas and points after it are passed over, so
  // "1,200" gives 1200 and "2.50" gives 250.
  for (char c : label) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (++digits > kMaxPriceDigits) return std::nullopt;
      value = value * 10 + (c - '0');
    } else if (digits > 0 && c != ',' && c != '.') {
      break;  // the number ended ("1200 coins")
    }
  }
  if (digits == 0) return std::nullopt;
  return value;
}

void click(const Behaviour& from, std::string_view message) {
  World& world = from.world();
  if (GameObject* camera = world.find_with_tag("MainCamera")) world.send(*camera, message, None{}, true);
}

}  // namespace brack::shop_wallet
