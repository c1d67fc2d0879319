// Web requests against the local HTTPS promotion server: good replies, and
// every kind of bad one ending as a failure with one line, bounded in memory
// and time, while frames keep running.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/web_client.h"
#include "platform/net/promo_server.h"

namespace brack {
namespace {

using test::PromoServer;

// Tests share one server process but each makes its own client. When the server cannot start,
// SetUp skips the test, so test bodies may use the pointer without a check.
class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    server = PromoServer::shared(&why);
    if (!server) GTEST_SKIP() << why;
  }
  WebConfig config() const {
    WebConfig c;
    c.ca_file = server->ca_file().string();
    // The limits are small so that the faults reach them quickly: a hung reply ends after 1.5 s,
    // and bodies stop at 64 KiB of text or 512 KiB of picture.
    c.limits.total_timeout_ms = 1500;
    c.limits.max_text_bytes = 64 * 1024;
    c.limits.max_picture_bytes = 512 * 1024;
    return c;
  }
  // Polls as a frame loop would, a frame every few milliseconds, until done.
  static int run_until_done(WebClient& client, const WebRequest& r, int max_frames = 2000) {
    // Requests advance only through poll(). 2000 frames of at least 2 ms last 4 s or more, well
    // past the 1.5 s timeout. Running out of frames is not reported here, so callers check done()
    // themselves.
    int frames = 0;
    while (!r.done() && frames < max_frames) {
      client.poll();
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frames;
  }
  PromoServer* server = nullptr;
};

TEST_F(WebClientTest, ListAndPictureArrive) {
  WebClient client(config());
  auto list = client.get(server->base() + "s1/inst/inst_links.html", WebBody::text);
  auto picture = client.get(server->base() + "s1/inst/3.jpg", WebBody::picture);
  EXPECT_FALSE(list->done());  // queued, never fetched inside get()
  // Both requests belong to one client, so polling for the list can move the picture along too.
  run_until_done(client, *list);
  run_until_done(client, *picture);
  ASSERT_TRUE(list->ok()) << list->error();
  EXPECT_EQ(list->status(), 200);
  EXPECT_NE(list->text().find("com.brackmoor.heliraid"), std::string::npos);
  ASSERT_TRUE(picture->ok()) << picture->error();
  ASSERT_TRUE(picture->picture());
  EXPECT_EQ(picture->picture()->width, 960);
  EXPECT_EQ(picture->picture()->height, 540);
  // The decoded pixels take 2,073,600 bytes, far more than the 512 KiB picture limit, which
  // therefore applies to the body received and not to the decoded image.
  EXPECT_EQ(picture->picture()->rgba.size(), 960u * 540u * 4u);
  EXPECT_EQ(client.in_flight(), 0u);
}

// One row of the fault table: what to ask for, as which kind of body, and a piece of text the
// error must contain.
struct BadReply {
  const char* name;
  const char* path;  // on the server; a full address when it has "://"
  WebBody kind;
  const char* error_part;
};

class WebClientFaultTest : public WebClientTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(WebClientFaultTest, FailsWithOneLineWithinItsBounds) {
  const BadReply& c = GetParam();
  WebConfig cfg = config();
  WebClient client(cfg);
  const std::string path = c.path;
  // A full address or an empty one is used as it stands; "fault/500" gets the server's base in
  // front. The empty path must stay empty, or the missing address would never be tested.
  const std::string url = path.find("://") != std::string::npos || path.empty() ? path : server->base() + path;
  auto r = client.get(url, c.kind);
  const auto started = std::chrono::steady_clock::now();
  run_until_done(client, *r);
  ASSERT_TRUE(r->done()) << c.name << " never ended";
  EXPECT_FALSE(r->ok());
  EXPECT_NE(r->error().find(c.error_part), std::string::npos) << r->error();
  EXPECT_EQ(r->error().find('\n'), std::string::npos);
  EXPECT_TRUE(r->text().empty());
  EXPECT_FALSE(r->picture());
  // Nothing past the body limit was ever held, and the time limit held.
  EXPECT_LE(client.peak_body_bytes(), c.kind == WebBody::text ? cfg.limits.max_text_bytes : cfg.limits.max_picture_bytes);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(client.in_flight(), 0u);
}

// The last argument names each case after its row, giving tests that end in /server_error and so
// on. Names must therefore be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, WebClientFaultTest,
    ::testing::Values(BadReply{"server_error", "fault/500", WebBody::text, "HTTP 500"},
                      BadReply{"not_found", "s1/inst/9.jpg", WebBody::picture, "HTTP 404"},
                      BadReply{"closes_early", "fault/close", WebBody::text, "failed"},
                      BadReply{"two_gigabytes", "fault/huge", WebBody::picture, "larger than"},
                      BadReply{"endless_without_length", "fault/chunked", WebBody::text, "larger than"},
                      BadReply{"never_answers", "fault/hang", WebBody::text, "timed out"},
                      BadReply{"garbage_picture", "fault/garbage.jpg", WebBody::picture, "JPEG"},
                      BadReply{"list_as_picture", "s1/inst/inst_links.html", WebBody::picture, "JPEG"},
                      BadReply{"plain_http", "http://127.0.0.1:1/x", WebBody::text, "only https"},
                      BadReply{"no_address", "", WebBody::text, "no address"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebClientTest, AServerOutsideTheTrustedAuthoritiesIsRefused) {
  // The system's authorities do not know the test CA: the handshake fails
  // instead of trusting the server.
  WebConfig cfg = config();
  // With no CA file set, only the system's authorities are left to check against.
  cfg.ca_file.clear();
  WebClient client(cfg);
  auto r = client.get(server->base() + "geo/json/", WebBody::text);
  run_until_done(client, *r);
  ASSERT_TRUE(r->done());
  EXPECT_FALSE(r->ok());
  // The status stays 0 because no HTTP reply was ever read.
  EXPECT_EQ(r->status(), 0);
}

TEST_F(WebClientTest, ATooLargePictureIsRefusedBeforeDecoding) {
  WebConfig cfg = config();
  // The picture is 960 pixels wide, over the side limit of 500, though its body is within the byte
  // limit. The error must give the real size.
  cfg.limits.max_picture_side = 500;
  WebClient client(cfg);
  auto r = client.get(server->base() + "s1/inst/1.jpg", WebBody::picture);
  run_until_done(client, *r);
  EXPECT_FALSE(r->ok());
  EXPECT_NE(r->error().find("960x540"), std::string::npos) << r->error();
}

// The caller's shared pointer outlives the client, so the request must be marked done and failed
// when the client is destroyed; otherwise a caller waiting on done() would wait for ever.
TEST_F(WebClientTest, PendingRequestsEndWhenTheClientGoes) {
  std::shared_ptr<WebRequest> r;
  {
    WebClient client(config());
    r = client.get(server->base() + "fault/hang", WebBody::text);
    // One poll gives the request a chance to get under way. The server never answers it and
    // nothing polls again, so only the client's destruction can end it.
    client.poll();
  }
  EXPECT_TRUE(r->done());
  EXPECT_FALSE(r->ok());
}

}  // namespace
}  // namespace brack
