// What the game asks of the phone or desktop it runs on.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brack {

enum class PlatformKind { android, ios, desktop };
const char* platform_kind_name(PlatformKind k);
bool parse_platform_kind(std::string_view text, PlatformKind& out);

struct UtcDate {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;

  // Opens http, https and the store schemes (market, itms-apps, amzn) only;
  // anything else is refused and logged. Returns whether it was opened.
  bool open_url(std::string_view url);
  static bool url_allowed(std::string_view url);

  virtual std::string application_id() const { return application_id_; }
  PlatformKind platform() const { return platform_; }
  bool is_phone() const { return platform_ != PlatformKind::desktop; }
  bool is_dev_build() const { return dev_build_; }
  UtcDate utc_now() const;
  void set_utc_now(std::optional<UtcDate> fixed) { fixed_now_ = fixed; }
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  void set_platform(PlatformKind k) { platform_ = k; }
  void set_dev_build(bool dev) { dev_build_ = dev; }
  void set_application_id(std::string id) { application_id_ = std::move(id); }

 protected:
  // Hands an allowed URL to the system.
  virtual bool launch(const std::string& url) = 0;

 private:
  std::string application_id_ = "com.brackmoor.game";
  PlatformKind platform_ = PlatformKind::android;
  bool dev_build_ = false;
  std::optional<UtcDate> fixed_now_;
  bool quit_requested_ = false;
};

// The desktop: opens URLs with xdg-open, started directly (no shell).
class DesktopPlatform : public PlatformServices {
 public:
  // The system's URL opener, by absolute path (never looked up on PATH).
  static constexpr const char* kSystemUrlOpener = "/usr/bin/xdg-open";
  explicit DesktopPlatform(std::string opener = kSystemUrlOpener) : opener_(std::move(opener)) {}

 protected:
  bool launch(const std::string& url) override;

 private:
  std::string opener_;
};

// Tests and headless runs: remembers what would have been opened.
class RecordingPlatform : public PlatformServices {
 public:
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool launch(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace brack
