/*
 * Builds the services settings from JSON in layers. load_services_config starts from the defaults,
 * applies the shipped file and then the override if one is named; apply_file parses each, and
 * apply_services_json checks and merges it, passing the nested parts to their own readers. An
 * absent key keeps the value from the layer below, while lists and the placements map are replaced
 * whole. Merging happens on copies that are assigned only on success, so a failed load leaves the
 * caller's config as it was and puts the reason in error.
 */
#include "platform/services/services_config.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace brack {

namespace {

using nlohmann::json;

// Reads one member when present; false (with the JSON path) on a wrong type.
template <class T>
bool read_member(const json& j, const char* key, T& out, std::string& path, std::string& error) {
  auto it = j.find(key);
  // An absent key counts as success and leaves out untouched, which is what lets a later file
  // change single values.
  if (it == j.end()) return true;
  try {
    out = it->template get<T>();
    return true;
  } catch (const json::exception&) {
    // With path "/limits" and key "max_redirects" holding the text "5", this gives
    // "/limits/max_redirects: expected a number, found string".
    error = path + "/" + key + ": expected " + (std::is_same_v<T, bool> ? "a bool"
                                                : std::is_same_v<T, std::string> ? "a string"
                                                                                 : "a number") +
            ", found " + it->type_name();
    return false;
  }
}

// Writes into l as it goes, so l can be half updated on failure; the caller passes part of its
// working copy and drops that copy then.
bool read_limits(const json& j, WebLimits& l, std::string& error) {
  std::string path = "/limits";
  if (!j.is_object()) {
    error = path + ": expected an object";
    return false;
  }
  // The byte limits are read as signed numbers so that the range check can see a negative one.
  // Read straight into std::size_t, -1 would become a huge value and pass.
  long long text = static_cast<long long>(l.max_text_bytes), pic = static_cast<long long>(l.max_picture_bytes);
  if (!read_member(j, "connect_timeout_ms", l.connect_timeout_ms, path, error) ||
      !read_member(j, "total_timeout_ms", l.total_timeout_ms, path, error) ||
      !read_member(j, "max_text_bytes", text, path, error) ||
      !read_member(j, "max_picture_bytes", pic, path, error) ||
      !read_member(j, "max_picture_side", l.max_picture_side, path, error) ||
      !read_member(j, "max_redirects", l.max_redirects, path, error))
    return false;
  if (l.connect_timeout_ms <= 0 || l.total_timeout_ms <= 0 || text <= 0 || pic <= 0 ||
      l.max_picture_side <= 0 || l.max_redirects < 0) {
    error = path + ": every limit must be above 0";
    return false;
  }
  l.max_text_bytes = static_cast<std::size_t>(text);
  l.max_picture_bytes = static_cast<std::size_t>(pic);
  return true;
}

// Fills a fresh list and replaces out only when every entry has passed, so accounts from an
// earlier file are dropped, not merged. Error paths count from zero: the second account is
// "/accounts/1".
bool read_accounts(const json& j, std::vector<PromoAccount>& out, std::string& error) {
  if (!j.is_array()) {
    error = "/accounts: expected a list";
    return false;
  }
  std::vector<PromoAccount> accounts;
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string path = "/accounts/" + std::to_string(i);
    PromoAccount a;
    if (!j[i].is_object()) {
      error = path + ": expected an object";
      return false;
    }
    if (!read_member(j[i], "code", a.code, path, error) || !read_member(j[i], "server", a.server, path, error))
      return false;
    // The code becomes part of an address: letters and digits only.
    const bool plain = !a.code.empty() && std::all_of(a.code.begin(), a.code.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain || (a.server != 0 && a.server != 1)) {
      error = path + ": expected a lower-case code of letters and digits and a server of 0 or 1";
      return false;
    }
    accounts.push_back(std::move(a));
  }
  out = std::move(accounts);
  return true;
}

bool read_ad_network(const json& j, AdNetworkConfig& ad, std::string& error) {
  std::string path = "/ad_network";
  if (!j.is_object()) {
    error = path + ": expected an object";
    return false;
  }
  if (!read_member(j, "countdown_seconds", ad.countdown_seconds, path, error) ||
      !read_member(j, "privacy_link", ad.privacy_link, path, error))
    return false;
  // Written as !(x >= 0) because a NaN fails every comparison: this form refuses it, while x < 0
  // would let it through.
  if (!(ad.countdown_seconds >= 0.0f) || ad.countdown_seconds > 120.0f) {
    error = path + "/countdown_seconds: expected 0 to 120";
    return false;
  }
  if (auto it = j.find("placements"); it != j.end()) {
    if (!it->is_object()) {
      error = path + "/placements: expected an object";
      return false;
    }
    // Starts empty, so a file that names placements replaces the whole map. If the shipped file
    // lists two and the override lists one, only that one remains, and the members it omits take
    // the AdPlacementConfig defaults instead of the shipped values.
    decltype(ad.placements) placements;
    for (auto p = it->begin(); p != it->end(); ++p) {
      std::string ppath = path + "/placements/" + p.key();
      AdPlacementConfig c;
      if (!p->is_object()) {
        error = ppath + ": expected an object";
        return false;
      }
      if (!read_member(*p, "ready", c.ready, ppath, error) || !read_member(*p, "fails", c.fails, ppath, error))
        return false;
      placements[p.key()] = c;
    }
    ad.placements = std::move(placements);
  }
  return true;
}

}  // namespace

// Gives an empty string for an index outside the list: with one server configured, 0 returns it,
// while 1 and -1 return nothing.
std::string ServicesConfig::promotion_server(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= promotion_servers.size()) return {};
  return promotion_servers[static_cast<std::size_t>(index)];
}

// Merges one parsed file over out. dir is the folder that a relative ca_file is resolved against.
bool apply_services_json(const json& j, const std::filesystem::path& dir, ServicesConfig& out, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object at the top";
    return false;
  }
  static const char* const kKeys[] = {"internet", "promotion_servers", "geolocation", "ca_file", "limits",
                                      "accounts", "ad_network", "analytics_file"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key.starts_with("_")) continue;  // comments
    // A misspelt top-level name is refused here; otherwise it would be ignored and the setting
    // would silently keep its old value.
    if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; })) {
      error = "/" + key + ": unknown setting";
      return false;
    }
  }
  // All changes go to this copy, so any return before the final assignment leaves out as it was.
  ServicesConfig c = out;
  std::string root;
  if (!read_member(j, "internet", c.web.internet_reachable, root, error) ||
      !read_member(j, "geolocation", c.geolocation, root, error) ||
      !read_member(j, "analytics_file", c.analytics_file, root, error))
    return false;
  if (auto it = j.find("promotion_servers"); it != j.end()) {
    // The order matters: size and elements are looked at only once this is known to be an array,
    // and the string check ensures that the conversion below cannot throw.
    if (!it->is_array() || it->size() > 2 ||
        !std::all_of(it->begin(), it->end(), [](const json& s) { return s.is_string(); })) {
      error = "/promotion_servers: expected a list of at most two addresses";
      return false;
    }
    c.promotion_servers = it->get<std::vector<std::string>>();
  }
  if (auto it = j.find("ca_file"); it != j.end()) {
    std::string ca;
    if (!read_member(j, "ca_file", ca, root, error)) return false;
    // A relative path belongs to the file that names it: "ca.pem" in a config under /opt/game
    // becomes "/opt/game/ca.pem". An empty value stays empty instead of turning into the folder
    // itself.
    c.web.ca_file = ca.empty() || std::filesystem::path(ca).is_absolute() ? ca : (dir / ca).string();
  }
  // A file name only: analytics stay inside the data folder.
  if (c.analytics_file.empty() || c.analytics_file.find('/') != std::string::npos || c.analytics_file == "." ||
      c.analytics_file == "..") {
    error = "/analytics_file: expected a plain file name";
    return false;
  }
  if (auto it = j.find("limits"); it != j.end() && !read_limits(*it, c.web.limits, error)) return false;
  if (auto it = j.find("accounts"); it != j.end() && !read_accounts(*it, c.accounts, error)) return false;
  if (auto it = j.find("ad_network"); it != j.end() && !read_ad_network(*it, c.ad_network, error)) return false;
  out = std::move(c);
  return true;
}

namespace {
bool apply_file(const std::filesystem::path& file, ServicesConfig& c, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  // The false turns parse exceptions off; bad input comes back as a discarded value, which the
  // next check catches.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    error = file.string() + ": not valid JSON";
    return false;
  }
  if (!apply_services_json(j, file.parent_path(), c, error)) {
    // Puts the file name in front of the JSON path, so the message tells which of the two layers
    // is at fault.
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}
}  // namespace

bool load_services_config(const std::filesystem::path& shipped, const std::filesystem::path& override_file,
                          ServicesConfig& out, std::string& error) {
  ServicesConfig c;
  if (!apply_file(shipped, c, error)) return false;
  // An empty path means no override, but a path that is given must be readable and valid, or the
  // whole load fails.
  if (!override_file.empty() && !apply_file(override_file, c, error)) return false;
  out = std::move(c);
  return true;
}

}  // namespace brack
