/*
 * Turns the promotion servers' plain text into lists and lays those lists into the slot vectors
 * the ads read. The country and application-id lookups split their text and pick a piece by fixed
 * index, while the two fill functions take a list already split and write from slot 1 on, leaving
 * slot 0 alone. Indexes are checked against both the list and the slots, so a short reply leaves
 * the remaining slots as they were.
 */
#include "promo/promo_lists.h"

namespace brack::promo {

namespace {
constexpr std::size_t kCountryPiece = 4;
constexpr std::size_t kAppIdPiece = 1;
}  // namespace

std::vector<std::string> split_dropping_empty(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // An empty rest (start equal to the size) still gets one pass, which adds nothing and moves
  // start past the end.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    // Neighbouring separators give end == start, so "a,,b" yields just "a" and "b".
    if (end > start) out.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string country_from_reply(std::string_view reply) {
  const auto pieces = split_dropping_empty(reply, ",:\"");
  // For {"a":"b","country":"X"} the pieces are {, a, b, country, X and }, so piece 4 is X.
  return pieces.size() > kCountryPiece ? pieces[kCountryPiece] : std::string();
}

std::string app_id_of(std::string_view link) {
  const auto pieces = split_dropping_empty(link, "=");
  return pieces.size() > kAppIdPiece ? pieces[kAppIdPiece] : std::string();
}

void fill_inst_links(const std::vector<std::string>& list, int first_picture, int total, int fetch,
                     std::vector<std::string>& inst_links, int& stored) {
  int i = first_picture - 1;
  while (stored != fetch) {
    // With first_picture 3, total 4 and fetch 3, slots 1, 2 and 3 take entries 2, 3 and 0.
    if (i >= total) i = 0;
    // A first_picture of 0 starts at -1 and ends here with nothing stored.
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) break;
    if (static_cast<std::size_t>(stored + 1) >= inst_links.size()) break;
    stored += 1;
    inst_links[static_cast<std::size_t>(stored)] = list[static_cast<std::size_t>(i)];
    i += 1;
  }
}

void fill_native(const std::vector<std::string>& list, int total, std::vector<std::string>& links,
                 std::vector<std::string>& names) {
  for (int i = 0; i < total; ++i) {
    const auto slot = static_cast<std::size_t>(i + 1);
    // With total 3, game 2 has its link in entry 1, its name in entry 4 and both go to slot 2.
    const auto link = static_cast<std::size_t>(i), name = static_cast<std::size_t>(total + i);
    if (link < list.size() && slot < links.size()) links[slot] = list[link];
    if (name < list.size() && slot < names.size()) names[slot] = list[name];
  }
}

bool may_promote(std::string_view link, std::string_view own_app_id) {
  const std::string id = app_id_of(link);
  // A link without an id is refused too, not just this game's own.
  return !id.empty() && id != own_app_id;
}

}  // namespace brack::promo
