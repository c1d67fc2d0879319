/*
 * Fetches https addresses without blocking. get sets up a libcurl easy handle and hands it to the
 * multi handle; repeated calls of poll then move the bytes, which on_body gathers in the request.
 * complete takes a finished transfer out and ends its request through finish or fail, both of
 * which set done_. The caller and the Transfer share the request, while transfers_ owns the
 * Transfer, whose address libcurl holds until the handle is cleaned up.
 */
#include "platform/net/web_client.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/ui/ui_picture.h"

namespace brack {

namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::size_t kMaxUrlInError = 160;

// Addresses may come from a server's list: keep them short and printable in
// the log.
std::string printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, kMaxUrlInError)) {
    auto u = static_cast<unsigned char>(c);
    out += u > 0x20 && u < 0x7f ? c : '?';
  }
  if (url.size() > kMaxUrlInError) out += "...";
  return out;
}

bool is_https(std::string_view url) {
  // The scheme alone, with nothing after it, is refused as well.
  if (url.size() <= kHttps.size()) return false;
  for (std::size_t i = 0; i < kHttps.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kHttps[i]) return false;
  // Only printable ASCII without spaces: anything else is not a URL we build.
  return std::all_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f;
  });
}

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

// A function-local static is set up once, on first use, and cleaned up when the program exits, so
// several clients share one libcurl setup.
void ensure_curl_global() { static CurlGlobal global; }

}  // namespace

// Gives back a request that is over from the start, so callers can handle a refusal like any other
// failed reply.
std::shared_ptr<WebRequest> WebRequest::failed(std::string url, WebBody kind, std::string problem) {
  auto r = std::make_shared<WebRequest>(std::move(url), kind);
  r->fail(std::move(problem));
  return r;
}

void WebRequest::fail(std::string problem) {
  error_ = "web: GET " + (url_.empty() ? std::string("(no address)") : printable(url_)) + " failed: " + std::move(problem);
  body_.clear();
  // clear alone keeps the capacity; this asks for the memory of a half-received body to be given
  // back.
  body_.shrink_to_fit();
  done_ = true;
}

void WebRequest::finish() {
  // Redirects are followed by libcurl, so the status is that of the last reply. A 204 passes, a
  // 404 becomes a failure.
  if (status_ < 200 || status_ > 299) return fail("HTTP " + std::to_string(status_));
  if (kind_ == WebBody::picture) {
    auto picture = std::make_shared<PictureData>();
    std::string problem;
    if (!decode_jpeg(reinterpret_cast<const unsigned char*>(body_.data()), body_.size(), max_side_,
                     *picture, problem))
      return fail(problem);
    // Set only after a complete decode. The encoded bytes are no longer needed then and are
    // dropped.
    picture_ = std::move(picture);
    body_.clear();
    body_.shrink_to_fit();
  }
  done_ = true;
}

WebClient::WebClient(WebConfig config) : config_(std::move(config)) {
  ensure_curl_global();
  multi_ = curl_multi_init();
}

WebClient::~WebClient() {
  for (auto& [easy, transfer] : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    // Callers may hold the request longer than the client lives; failing it keeps them from
    // waiting for a reply that cannot come.
    transfer->request->fail("the game closed before the reply came");
  }
  transfers_.clear();
  // The multi handle goes last, after the easy handles have been taken out of it.
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<WebRequest> WebClient::get(std::string url, WebBody kind) {
  auto request = std::make_shared<WebRequest>(std::move(url), kind);
  const WebLimits& limits = config_.limits;
  request->limit_ = kind == WebBody::text ? limits.max_text_bytes : limits.max_picture_bytes;
  request->max_side_ = limits.max_picture_side;
  // Tested before any handle exists, so a refused address causes no network traffic.
  if (!is_https(request->url_)) {
    request->fail(request->url_.empty() ? "no address is configured" : "only https addresses are fetched");
    return request;
  }
  CURL* easy = curl_easy_init();
  if (!easy || !multi_) {
    if (easy) curl_easy_cleanup(easy);
    request->fail("cannot start a transfer");
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->client = this;
  transfer->error_buffer = std::make_unique<char[]>(CURL_ERROR_SIZE);
  transfer->error_buffer[0] = '\0';

  curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  // Holds for redirects too: a reply pointing to plain http ends the transfer with an error.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.max_redirects));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!config_.ca_file.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, config_.ca_file.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.total_timeout_ms);
  // Works on the length the server announces; on_body enforces the same limit on the bytes that
  // really arrive.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->limit_));
  // Keeps libcurl from using signals for its timeouts, which would be trouble in a program with
  // several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Brackmoor/0.1");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebClient::on_body);
  // The pointer stays good when the unique_ptr moves into transfers_, as the Transfer itself does
  // not move.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_buffer.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->fail("cannot start a transfer");
    return request;
  }
  transfers_.emplace(easy, std::move(transfer));
  return request;
}

std::size_t WebClient::on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  WebRequest& r = *transfer->request;
  const std::size_t n = size * count;
  // A reply without a length (or lying about it) is cut off the moment it
  // passes the limit: returning short makes libcurl abort the transfer.
  if (r.body_.size() + n > r.limit_) {
    // Lets complete tell this abort from other write errors and name the limit in the message.
    r.over_limit_ = true;
    return 0;
  }
  r.body_.append(data, n);
  transfer->client->peak_body_bytes_ = std::max(transfer->client->peak_body_bytes_, r.body_.size());
  return n;
}

void WebClient::poll() {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  // Does whatever can be done now and returns without waiting, so poll has to be called regularly
  // for transfers to advance.
  curl_multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // libcurl's message is void once complete removes the handle, so its fields are passed along
    // and msg is not read afterwards.
    complete(msg->easy_handle, static_cast<int>(msg->data.result));
  }
}

void WebClient::complete(void* easy_handle, int curl_code) {
  auto* easy = static_cast<CURL*>(easy_handle);
  auto it = transfers_.find(easy);
  if (it == transfers_.end()) return;
  // The Transfer leaves the map but lives to the end of this method, because the easy handle still
  // points to it and its error buffer until the cleanup below.
  std::unique_ptr<Transfer> transfer = std::move(it->second);
  transfers_.erase(it);
  WebRequest& r = *transfer->request;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  r.status_ = status;
  const auto code = static_cast<CURLcode>(curl_code);
  if (code == CURLE_OK) {
    r.finish();
  } else if (r.over_limit_ || code == CURLE_FILESIZE_EXCEEDED) {
    r.fail("reply larger than " + std::to_string(r.limit_) + " bytes");
  } else {
    // The error buffer has the more precise text but may be empty; the general text for the code
    // then stands in.
    std::string detail = transfer->error_buffer[0] ? transfer->error_buffer.get() : curl_easy_strerror(code);
    r.fail(detail);
  }
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
  curl_easy_cleanup(easy);
}

}  // namespace brack
