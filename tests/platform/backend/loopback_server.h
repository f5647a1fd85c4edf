#pragma once
// A misbehaving HTTP server on 127.0.0.1 for failure tests: it answers every connection with fixed
// bytes, or accepts and stays silent, or closes at once. It serves on its own thread until destroyed.
// ClosedPort reserves a port that refuses every connection.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace backend_test {

class LoopbackServer {
 public:
  enum class Behaviour { Answer, Silent, CloseAtOnce };

  LoopbackServer(Behaviour behaviour, std::string answer = {});
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] int Port() const { return port_; }
  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/parse"; }
  [[nodiscard]] int Connections() const { return connections_; }

 private:
  void Serve();

  Behaviour behaviour_;
  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::vector<int> held_;  // silent connections, closed at the end
  std::thread thread_;
};

// A bound socket that never listens: connecting to its port is refused while it lives.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/parse"; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace backend_test
