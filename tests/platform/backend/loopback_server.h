#pragma once
// A misbehaving HTTP server on 127.0.0.1 for failure tests: it answers every connection with fixed
// bytes, or with bytes chosen by the request line, or accepts and stays silent, or closes at once. It
// serves on its own thread until destroyed.
// ClosedPort reserves a port that refuses every connection.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace backend_test {

class LoopbackServer {
 public:
  enum class Behaviour { Answer, Silent, CloseAtOnce };

  // The answer's bytes for a request line such as "POST /parse/functions/x HTTP/1.1".
  using Route = std::function<std::string(const std::string& requestLine)>;

  LoopbackServer(Behaviour behaviour, std::string answer = {});
  explicit LoopbackServer(Route route);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] int Port() const { return port_; }
  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/parse"; }
  [[nodiscard]] int Connections() const { return connections_; }
  // The request lines received so far, in order.
  [[nodiscard]] std::vector<std::string> RequestLines() const;

 private:
  void Serve();

  Behaviour behaviour_;
  std::string answer_;
  Route route_;
  mutable std::mutex linesMutex_;
  std::vector<std::string> lines_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::vector<int> held_;  // silent connections, closed at the end
  std::thread thread_;
};

// A whole HTTP/1.1 answer with a JSON body, e.g. HttpAnswer("200 OK", "{}").
[[nodiscard]] std::string HttpAnswer(const std::string& status, const std::string& body);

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
