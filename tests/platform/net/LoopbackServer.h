// A cpp-httplib server on 127.0.0.1 with an ephemeral port, listening on its own thread for the
// life of the object. Handlers that must hang (timeouts, cancellation) wait on Release(), which
// the destructor calls so the server always stops.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Engine::Net::Testing {

class LoopbackServer {
 public:
  LoopbackServer() {
    // Enough workers that every test's requests are served at once; idle keep-alive
    // connections otherwise hold the few default workers and the rest queue.
    _server.new_task_queue = [] { return new httplib::ThreadPool(96); };
  }
  ~LoopbackServer() { Stop(); }

  httplib::Server& Server() { return _server; }

  // Call after registering the handlers.
  void Start() {
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // The socket already listens after bind, so early connections queue; this only avoids a
    // stop() racing the start of listen_after_bind().
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void Stop() {
    Release();
    if (_thread.joinable()) {
      _server.stop();
      _thread.join();
    }
  }

  int Port() const { return _port; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

  // Blocks a handler until Release() (or at most `limit`, so a broken test cannot hang).
  void Hold(std::chrono::seconds limit = std::chrono::seconds(20)) {
    std::unique_lock lock(_mutex);
    _released.wait_for(lock, limit, [this] { return _isReleased; });
  }
  void Release() {
    std::lock_guard lock(_mutex);
    _isReleased = true;
    _released.notify_all();
  }

 private:
  httplib::Server _server;
  std::thread _thread;
  int _port = 0;
  std::mutex _mutex;
  std::condition_variable _released;
  bool _isReleased = false;
};

}  // namespace Engine::Net::Testing
