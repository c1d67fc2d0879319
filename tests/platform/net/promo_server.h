// The local HTTPS promotion server (tools/promo_server) for tests: started once
// per test process on a free port with a CA made for the test, stopped at exit.
// Verification stays on: the game trusts that CA through the services file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace brack::test {

class PromoServer {
 public:
  // The running server, started on first use; null when it cannot start
  // (python3 or openssl missing), with the reason in `why`.
  static PromoServer* shared(std::string* why = nullptr);
  ~PromoServer();

  std::string base() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::filesystem::path ca_file() const { return dir_ / "ca.pem"; }
  // A services file that points the game at this server and trusts its CA.
  std::filesystem::path services_file() const { return dir_ / "services.json"; }
  const std::filesystem::path& dir() const { return dir_; }
  // Every path requested so far, in order.
  std::vector<std::string> requests() const;
  void clear_requests() const;

 private:
  PromoServer() = default;
  bool start(std::string& why);
  std::filesystem::path dir_;
  int pid_ = 0;
  int port_ = 0;
};

}  // namespace brack::test
