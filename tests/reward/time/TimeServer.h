// The time endpoint on loopback: GET "/timestamp" answers the text and status the test sets,
// counts the requests, and can hold its answers until released.
#pragma once

#include "tests/platform/net/LoopbackServer.h"

#include <mutex>
#include <string>

namespace RewardTimeTests {

class TimeServer {
 public:
  TimeServer() {
    _server.Server().Get("/timestamp", [this](const httplib::Request&, httplib::Response& res) {
      bool hold = false;
      {
        std::lock_guard lock(_mutex);
        ++_requests;
        res.status = _status;
        res.set_content(_answer, "application/json");
        hold = _hold;
      }
      if (hold) _server.Hold();
    });
    _server.Start();
  }

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_server.Port()); }

  void Answer(std::string body, int status = 200) {
    std::lock_guard lock(_mutex);
    _answer = std::move(body);
    _status = status;
  }
  // Answers in milliseconds since the epoch, as the service does.
  void AnswerMilliseconds(long long milliseconds) { Answer("{\"timestamp\":" + std::to_string(milliseconds) + "}"); }
  // Handlers wait from now on until Release().
  void HoldAnswers() {
    std::lock_guard lock(_mutex);
    _hold = true;
  }
  void Release() { _server.Release(); }
  int Requests() {
    std::lock_guard lock(_mutex);
    return _requests;
  }

 private:
  std::mutex _mutex;
  std::string _answer = "{}";
  int _status = 503;
  int _requests = 0;
  bool _hold = false;
  Engine::Net::Testing::LoopbackServer _server;
};

}  // namespace RewardTimeTests
