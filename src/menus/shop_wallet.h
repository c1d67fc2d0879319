// The coin balance as the shops spend it: a purchase goes through only when
// the balance covers the whole price, so the stored balance never goes below
// zero, and a price comes from the label that shows it to the player.
#pragma once

#include <optional>
#include <string_view>

namespace brack {

class PrefStore;
class Behaviour;

namespace shop_wallet {

// "total_coins", 0 when missing.
int coins(const PrefStore& store);
// Takes `price` from the balance when it covers it; false (and nothing
// stored) otherwise. A negative price is refused too.
bool pay(PrefStore& store, int price);
// The whole number a price label shows ("1200", "1,200", "1200 coins");
// nothing when it shows no digits or more than a price can be.
std::optional<int> price_in(std::string_view label);
// "Click" (or "Click2") to the main camera, for the click sound.
void click(const Behaviour& from, std::string_view message = "Click");

}  // namespace shop_wallet
}  // namespace brack
