#include "services/common/ServerHost.h"

#include "platform/log/Log.h"
#include "services/common/ServerHostWorkers.h"
#include "services/common/StartError.h"

#include <chrono>
#include <csignal>

namespace Services {

namespace {

// Idle keep-alive connections each hold a worker, and a delay fault holds one for its length:
// the ceiling is high, but workers start only when connections need them.
constexpr std::size_t MaxWorkers = 32;
// Past the keep-alive timeout, so a worker outlives the connection that made it only briefly.
constexpr std::chrono::milliseconds WorkerIdleTimeout{1000};

}  // namespace

ServerHost::ServerHost() {
  // The library takes ownership of the queue it is handed.
  _server.new_task_queue = [] { return new ServerHostWorkers(MaxWorkers, WorkerIdleTimeout); };
  _server.set_keep_alive_timeout(2);
  // The library's default also sets SO_REUSEPORT, which would let a second server share a busy
  // port silently instead of failing to start.
  _server.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
}

ServerHost::~ServerHost() {
  if (_thread.joinable()) {
    _server.stop();
    _thread.join();
  }
}

void ServerHost::Start(const std::string& host, int port, std::size_t maxRequestBytes) {
  std::signal(SIGPIPE, SIG_IGN);
  _server.set_payload_max_length(maxRequestBytes);
  _host = host;
  if (port == 0) {
    _port = _server.bind_to_any_port(host);
  } else {
    _port = _server.bind_to_port(host, port) ? port : -1;
  }
  if (_port < 0) {
    throw StartError("cannot listen on " + host + ":" + std::to_string(port));
  }
  if (host.rfind("127.", 0) != 0 && host != "::1" && host != "localhost") {
    Engine::Log::Warning("services: " + BaseUrl() + " is reachable beyond this machine; the stand-ins are for loopback");
  }
  _thread = std::thread([this] { _server.listen_after_bind(); });
  // The socket listens from the bind on, so early connections queue; waiting here only keeps a
  // quick stop() from racing the start of the accept loop.
  while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string ServerHost::BaseUrl() const {
  const std::string host = _host.find(':') != std::string::npos ? "[" + _host + "]" : _host;
  return "http://" + host + ":" + std::to_string(_port);
}

}  // namespace Services
