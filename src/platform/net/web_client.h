// Web requests: HTTPS GET returning text or a decoded JPEG picture, on
// libcurl's multi interface. Nothing here blocks: `get` only queues the
// transfer, and the client moves every transfer on by one non-blocking poll
// at the start of each frame, so a slow or silent server never stalls one.
//
//   auto req = world.service<WebClient>()->get(url, WebBody::picture);
//   co_await wait_until(req);            // inside a behaviour's routine
//   if (req->ok()) image->set_pixels(req->picture());
//   else log().info(req->error());
//
// Every request is bounded: https only (redirects too), the peer's
// certificate verified against the system store or the configured CA file,
// a connect and a total time limit, and a body limit (a reply that says or
// turns out to be larger is cut off at once, so a huge reply never sits in
// memory). A failure of any kind ends the request with ok() false and one
// line in error(); it never throws.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/routine.h"
#include "platform/core/service.h"
#include "platform/ui/ui_geometry.h"

namespace brack {

enum class WebBody { text, picture };

struct WebLimits {
  long connect_timeout_ms = 10000;
  long total_timeout_ms = 30000;
  std::size_t max_text_bytes = 256 * 1024;
  std::size_t max_picture_bytes = 4 * 1024 * 1024;
  int max_picture_side = 2048;
  int max_redirects = 3;
};

struct WebConfig {
  // PEM bundle of the authorities trusted for this run; empty: the system's.
  std::string ca_file;
  WebLimits limits;
  // What the platform reports as internet reachability.
  bool internet_reachable = true;
};

class WebRequest : public Awaitable {
 public:
  explicit WebRequest(std::string url, WebBody kind) : url_(std::move(url)), kind_(kind) {}
  // A request that failed before it started (no client, no address).
  static std::shared_ptr<WebRequest> failed(std::string url, WebBody kind, std::string problem);

  bool done() const override { return done_; }
  // Done, answered with HTTP 2xx within the limits, and (for pictures) decoded.
  bool ok() const { return done_ && error_.empty(); }
  // One line naming the address and the problem; empty unless it failed.
  const std::string& error() const { return error_; }
  long status() const { return status_; }
  const std::string& text() const { return body_; }
  std::shared_ptr<const PictureData> picture() const { return picture_; }
  const std::string& url() const { return url_; }
  WebBody kind() const { return kind_; }

 private:
  friend class WebClient;
  void fail(std::string problem);
  void finish();

  std::string url_;
  WebBody kind_;
  bool done_ = false;
  long status_ = 0;
  std::string error_;
  std::string body_;
  std::size_t limit_ = 0;
  bool over_limit_ = false;
  std::shared_ptr<const PictureData> picture_;
  int max_side_ = 0;
};

class WebClient : public EngineService {
 public:
  explicit WebClient(WebConfig config = {});
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Queues a GET. An address that is not https (an empty one included) fails
  // at once, so the caller's failure path runs the same way.
  std::shared_ptr<WebRequest> get(std::string url, WebBody kind);
  bool internet_reachable() const { return config_.internet_reachable; }
  const WebConfig& config() const { return config_; }

  // Moves every transfer on without waiting; finished ones are completed.
  void poll();
  void on_input(World&) override { poll(); }

  std::size_t in_flight() const { return transfers_.size(); }
  // The most body bytes any one request has held so far (for fault tests).
  std::size_t peak_body_bytes() const { return peak_body_bytes_; }

 private:
  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user);
  void complete(void* easy, int curl_code);

  WebConfig config_;
  void* multi_ = nullptr;
  struct Transfer {
    std::shared_ptr<WebRequest> request;
    std::unique_ptr<char[]> error_buffer;
    WebClient* client = nullptr;
  };
  std::unordered_map<void*, std::unique_ptr<Transfer>> transfers_;
  std::size_t peak_body_bytes_ = 0;
};

}  // namespace brack
