#include "platform/services/platform_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace brack {

namespace {

constexpr std::array<std::string_view, 5> kAllowedSchemes = {"http://", "https://", "market://",
                                                             "itms-apps://", "amzn://"};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(text[i]) != prefix[i]) return false;
  return true;
}

// A refused URL may hold anything: keep the log line one line and short.
std::string printable(std::string_view url) {
  constexpr std::size_t kMax = 200;
  std::string out;
  for (char c : url.substr(0, kMax)) {
    auto u = static_cast<unsigned char>(c);
    out += u > 0x20 && u < 0x7f ? c : '?';
  }
  if (url.size() > kMax) out += "...";
  return out;
}

}  // namespace

const char* platform_kind_name(PlatformKind k) {
  switch (k) {
    case PlatformKind::android: return "android";
    case PlatformKind::ios: return "ios";
    case PlatformKind::desktop: return "desktop";
  }
  return "android";
}

bool parse_platform_kind(std::string_view text, PlatformKind& out) {
  for (PlatformKind k : {PlatformKind::android, PlatformKind::ios, PlatformKind::desktop}) {
    if (text == platform_kind_name(k)) {
      out = k;
      return true;
    }
  }
  return false;
}

bool PlatformServices::url_allowed(std::string_view url) {
  // Only printable ASCII without spaces: a well-formed URL percent-encodes
  // everything else, and a newline or a control character has no business
  // reaching the system's URL opener.
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;
  }
  for (std::string_view scheme : kAllowedSchemes)
    if (starts_with_nocase(url, scheme) && url.size() > scheme.size()) return true;
  return false;
}

bool PlatformServices::open_url(std::string_view url) {
  if (!url_allowed(url)) {
    log().warning("platform: refused to open URL '" + printable(url) +
                  "' (only http, https, market, itms-apps and amzn links are opened)");
    return false;
  }
  return launch(std::string(url));
}

UtcDate PlatformServices::utc_now() const {
  if (fixed_now_) return *fixed_now_;
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool DesktopPlatform::launch(const std::string& url) {
  // The system's own opener by its absolute path, never looked up on PATH
  // (a folder early on PATH could put any program in its place; SDL_OpenURL
  // looks it up there too), started directly with the URL as its one
  // argument, never through a shell, so nothing in the URL is interpreted.
  std::string program = opener_;
  std::array<char*, 3> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    log().error("platform: cannot start " + program + " to open " + url + ": " + std::strerror(rc));
    return false;
  }
  // xdg-open may stay until the browser it started closes. Wait for exactly
  // this child off the frame loop so it never lingers as a zombie, without
  // touching SIGCHLD (which would take other code's children from it).
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  log().info("platform: opening " + url);
  return true;
}

}  // namespace brack
