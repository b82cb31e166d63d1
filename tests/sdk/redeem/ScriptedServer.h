// A redeem server of the test's own on loopback, for answers the stand-in never gives: its
// configuration, submission answer and time answer are texts the test sets (the first two are
// sent encrypted under the key, as the real service does). Requests are kept decrypted.
#pragma once

#include "platform/crypto/AesBase64.h"
#include "tests/platform/net/LoopbackServer.h"

#include <mutex>
#include <string>
#include <vector>

namespace RdmNS::Testing {

class ScriptedServer {
 public:
  explicit ScriptedServer(std::string key = "Kq4mTz8wRb2nLx7P") : _key(std::move(key)) {
    auto& server = _server.Server();
    server.Post("/mulitConfigV2", [this](const httplib::Request& req, httplib::Response& res) {
      Keep(req.body);
      Answer(res, Locked([this] { return configAnswer; }));
    });
    server.Post("/submitV2", [this](const httplib::Request& req, httplib::Response& res) {
      Keep(req.body);
      Answer(res, Locked([this] { return submitAnswer; }));
    });
    server.Get("/timestamp", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(Locked([this] { return timeAnswer; }), "application/json");
    });
    _server.Start();
  }

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_server.Port()); }

  void SetConfig(std::string text) { Locked([&] { return configAnswer = std::move(text); }); }
  void SetSubmitAnswer(std::string text) { Locked([&] { return submitAnswer = std::move(text); }); }
  void SetTimeAnswer(std::string text) { Locked([&] { return timeAnswer = std::move(text); }); }
  std::vector<std::string> Requests() {
    std::lock_guard lock(_mutex);
    return _requests;
  }

 private:
  template <class F>
  std::string Locked(F f) {
    std::lock_guard lock(_mutex);
    return f();
  }
  void Keep(const std::string& body) {
    const auto plain = Engine::Crypto::DecryptFromBase64(_key, body);
    std::lock_guard lock(_mutex);
    _requests.push_back(plain ? plain.Value() : "(undecryptable)");
  }
  void Answer(httplib::Response& res, const std::string& plain) {
    res.set_content(Engine::Crypto::EncryptToBase64(_key, plain).Value(), "text/plain");
  }

  const std::string _key;
  std::mutex _mutex;
  std::string configAnswer;
  std::string submitAnswer;
  std::string timeAnswer = R"({"timestamp":1700000000123})";
  std::vector<std::string> _requests;
  Engine::Net::Testing::LoopbackServer _server;
};

}  // namespace RdmNS::Testing
