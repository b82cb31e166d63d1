// Test support for the stand-in redeem service: a temporary folder, a service on an ephemeral
// loopback port with its database there, and a client that speaks the encrypted form.
#pragma once

#include "platform/crypto/AesBase64.h"
#include "services/redeem/RedeemService.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Services::Testing {

using ::Testing::TempFolder;

struct Answer {
  int status = 0;  // 0: no answer (connection failed or dropped)
  std::string body;
  std::string contentType;
};

// Value() is taken without looking at the result first, so the key must be one the cipher accepts.
// The default is the key the service uses unless its options name another.
inline std::string Encrypt(const std::string& text, std::string_view key = DefaultRedeemKey) {
  return Engine::Crypto::EncryptToBase64(key, text).Value();
}

// Gives nullopt both when the body does not decrypt and when the plain text is not JSON, so a
// caller cannot tell the two apart. The JSON text null is a value and not nullopt.
inline std::optional<nlohmann::json> DecryptJson(const std::string& body, std::string_view key = DefaultRedeemKey) {
  const auto plain = Engine::Crypto::DecryptFromBase64(key, body);
  if (!plain) return std::nullopt;
  nlohmann::json json = nlohmann::json::parse(plain.Value(), nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

// Turns the library's results into Answer values, so that a test can treat a lost connection as
// one more status to compare.
class Client {
 public:
  explicit Client(int port) : _client("127.0.0.1", port) {
    // A service that hangs makes the request fail after ten seconds and does not block the whole
    // run.
    _client.set_read_timeout(10);
    _client.set_keep_alive(false);
  }

  Answer Post(const std::string& path, const std::string& body, const std::string& type = "text/plain") {
    return Convert(_client.Post(path.c_str(), body, type.c_str()));
  }
  Answer Get(const std::string& path) { return Convert(_client.Get(path.c_str())); }
  Answer Delete(const std::string& path) { return Convert(_client.Delete(path.c_str())); }

  // The encrypted request of the game, answered and decrypted; status 0 / nullopt when not.
  std::optional<nlohmann::json> PostEncrypted(const std::string& path, const nlohmann::ordered_json& request,
                                              Answer* raw = nullptr) {
    const Answer answer = Post(path, Encrypt(request.dump()));
    // Filled before the status is checked, so the caller can look at a failed answer as well.
    if (raw != nullptr) *raw = answer;
    if (answer.status != 200) return std::nullopt;
    return DecryptJson(answer.body);
  }

 private:
  static Answer Convert(const httplib::Result& result) {
    // A result without a response, as after a dropped connection, becomes the default Answer; its
    // status 0 cannot be mistaken for an HTTP status.
    if (!result) return {};
    return {result->status, result->body, result->get_header_value("Content-Type")};
  }
  httplib::Client _client;
};

// The configuration request in the game's member order.
inline nlohmann::ordered_json ConfigRequest(const std::string& deviceId = "device-1",
                                            const std::string& channel = "organic") {
  return {{"gameId", "noteswipe"}, {"system", "android"}, {"packageName", "com.example.noteswipe"},
          {"deviceId", deviceId},  {"idfa", "idfa-1"},    {"channel", channel}};
}

// A submission of the default data's first USD item that every rule accepts.
inline nlohmann::ordered_json GoodSubmission(const std::string& deviceId = "device-1") {
  // The parts must fit each other and the default configuration: the name, value and currency have
  // to name an existing item, and the amount of 120.5 covers its value of 10.
  nlohmann::ordered_json request;
  request["gameId"] = "noteswipe";
  request["packageName"] = "com.example.noteswipe";
  request["system"] = "android";
  request["deviceId"] = deviceId;
  request["idfa"] = "idfa-1";
  request["cashInfo"] = {{"amount", 120.5},
                         {"paypalAccount", "payee@example.com"},
                         {"email", "contact@example.org"},
                         {"itemName", "paypal_10"},
                         {"itemValue", 10},
                         {"itemCurrency", "USD"}};
  // Progress values travel as text. The cash amount appears here a second time, and a test that
  // edits cashInfo's amount leaves this copy as it is.
  request["achievement"] = {{"RDM_open_times", "4"},
                            {"RDM_active_day", "1"},
                            {"RDM_cp_level", "7"},
                            {"RDM_show_ad_number", "8"},
                            {"RDM_cash_amount_USD", "120.5"}};
  return request;
}

// Members are destroyed in reverse order: first the client, then the service, then the folder. The
// service is thus gone before the folder that holds its database, so keep the folder declared
// first.
class RedeemServiceTest : public ::testing::Test {
 protected:
  // May be called again within a test to restart on the same database, or with other options.
  // References obtained from Service() or Http() before the call are invalid afterwards.
  void StartService(RedeemServiceOptions options = {}) {
    if (options.databasePath.empty()) options.databasePath = DatabasePath();
    // The old service must be gone before the new one opens the same database; assigning alone
    // would construct the new one while the old still ran.
    _service.reset();
    _service = std::make_unique<RedeemService>(options);
    // The port may differ after a restart, so the client is made anew.
    _client = std::make_unique<Client>(_service->Port());
  }
  void SetUp() override { StartService(); }

  std::filesystem::path DatabasePath() const { return _folder.Path() / "reviews.sqlite"; }
  RedeemService& Service() { return *_service; }
  Client& Http() { return *_client; }

 private:
  TempFolder _folder;
  std::unique_ptr<RedeemService> _service;
  std::unique_ptr<Client> _client;
};

}  // namespace Services::Testing
