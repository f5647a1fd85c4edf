#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace backend_test {
namespace {

int BoundSocket(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket() failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, so tests running side by side do not collide;
  // getsockname() below tells which one it took.
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw std::runtime_error("bind() on 127.0.0.1 failed");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  *port = ntohs(address.sin_port);
  return fd;
}

// Reads what the client sends until the end of its headers (and a little more), or it stops sending.
std::string ReadRequest(int fd) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    pollfd p{fd, POLLIN, 0};
    // Half a second of silence ends the reading with whatever has come so far, so a client that
    // stalls midway does not block the server's thread.
    if (::poll(&p, 1, 500) <= 0) return request;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return request;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  return request;
}

}  // namespace

LoopbackServer::LoopbackServer(Behaviour behaviour, std::string answer)
    : behaviour_(behaviour), answer_(std::move(answer)) {
  listener_ = BoundSocket(&port_);
  if (::listen(listener_, 16) != 0) throw std::runtime_error("listen() failed");
  thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::LoopbackServer(Route route) : LoopbackServer(Behaviour::Answer) {
  // Set before the first connection can be answered: the thread reads it only once a request is in.
  std::lock_guard lock(linesMutex_);
  route_ = std::move(route);
}

std::vector<std::string> LoopbackServer::RequestLines() const {
  std::lock_guard lock(linesMutex_);
  return lines_;
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  // The join comes before the closes because Serve() uses held_ without a lock and still polls
  // listener_ until it sees stop_.
  thread_.join();
  for (int fd : held_) ::close(fd);
  ::close(listener_);
}

void LoopbackServer::Serve() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // The 20 ms timeout lets the loop look at stop_ again when nobody connects.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    switch (behaviour_) {
      case Behaviour::Silent:
        held_.push_back(fd);
        break;
      case Behaviour::CloseAtOnce:
        ::close(fd);
        break;
      case Behaviour::Answer: {
        const std::string request = ReadRequest(fd);
        // Without a line end, find() gives npos and the whole text is taken, so a client that sent
        // nothing is recorded as an empty line.
        const std::string line = request.substr(0, request.find("\r\n"));
        std::string answer = answer_;
        {
          std::lock_guard lock(linesMutex_);
          lines_.push_back(line);
          // The route runs with linesMutex_ held, so it must not call RequestLines() on this
          // server: that would lock the mutex twice.
          if (route_) answer = route_(line);
        }
        (void)::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        break;
      }
    }
  }
}

std::string HttpAnswer(const std::string& status, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

ClosedPort::ClosedPort() {
  socket_ = BoundSocket(&port_);
}
ClosedPort::~ClosedPort() {
  ::close(socket_);
}

}  // namespace backend_test
