/*
 * Runs the promotion server as a child Python process and talks to it through files in a private
 * temporary folder. The child writes its port there once it is up, which start() waits for, and
 * its request log is what requests() reads back. The one shared instance lives in a static, so its
 * destructor stops the child and removes the folder at exit.
 */
#include "platform/net/promo_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

extern char** environ;

namespace brack::test {

namespace {
constexpr int kStartTries = 200;  // 20 s at most: the first start makes the CA
const std::filesystem::path kServer = std::filesystem::path(BRACK_SOURCE_DIR) / "tools/promo_server/promo_server.py";
}  // namespace

// Only the first call tries to start; after a failure every later call returns null with the same
// reason. A failed instance is destroyed here, which cleans up its child and folder.
PromoServer* PromoServer::shared(std::string* why) {
  static std::unique_ptr<PromoServer> server;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    auto s = std::unique_ptr<PromoServer>(new PromoServer());
    if (s->start(failure)) server = std::move(s);
  }
  if (!server && why) *why = failure;
  return server.get();
}

bool PromoServer::start(std::string& why) {
  char tmpl[] = "/tmp/brack_promo_XXXXXX";
  if (!mkdtemp(tmpl)) {
    why = "cannot make a temporary folder";
    return false;
  }
  dir_ = tmpl;
  const std::string port_file = (dir_ / "port").string(), services = services_file().string(),
                    log = (dir_ / "requests.log").string(), certs = dir_.string(), script = kServer.string();
  std::vector<std::string> args = {"python3", script, "--certs", certs, "--port-file", port_file,
                                   "--services-out", services, "--request-log", log};
  // These pointers refer into args, which must not change until the spawn is done.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
    why = "cannot start python3";
    return false;
  }
  pid_ = pid;
  for (int i = 0; i < kStartTries; ++i) {
    std::ifstream in(port_file);
    // The read fails while the file is absent or empty, so both mean "not ready yet".
    if (in >> port_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child has been reaped, so the destructor must not signal this pid, which may be
      // reused.
      pid_ = 0;
      why = "the promotion server exited at start (is openssl installed?)";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  why = "the promotion server did not start";
  return false;
}

PromoServer::~PromoServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting reaps the child and makes sure it has ended before its folder is deleted.
    waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

std::vector<std::string> PromoServer::requests() const {
  std::vector<std::string> out;
  std::ifstream in(dir_ / "requests.log");
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

void PromoServer::clear_requests() const { std::ofstream(dir_ / "requests.log", std::ios::trunc); }

}  // namespace brack::test
