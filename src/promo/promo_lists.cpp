#include "promo/promo_lists.h"

namespace brack::promo {

namespace {
constexpr std::size_t kCountryPiece = 4;
constexpr std::size_t kAppIdPiece = 1;
}  // namespace

std::vector<std::string> split_dropping_empty(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) out.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string country_from_reply(std::string_view reply) {
  const auto pieces = split_dropping_empty(reply, ",:\"");
  return pieces.size() > kCountryPiece ? pieces[kCountryPiece] : std::string();
}

std::string app_id_of(std::string_view link) {
  const auto pieces = split_dropping_empty(link, "=");
  return pieces.size() > kAppIdPiece ? pieces[kAppIdPiece] : std::string();
}

bool may_promote(std::string_view link, std::string_view own_app_id) {
  const std::string id = app_id_of(link);
  return !id.empty() && id != own_app_id;
}

}  // namespace brack::promo
