// The stand-in redeem service: an HTTP server on its own thread answering the game's three
// requests, plus a loopback-only admin endpoint. Start it by constructing it (it throws
// StartError when it cannot start); destroying it stops the server and joins its threads.
//
//   POST /mulitConfigV2  Base64 of AES-128-ECB/PKCS#7 JSON, "text/plain", both ways: the
//                        configuration of the data file, or {"isSuccess":false,"msg":...} for a
//                        refused device or channel
//   POST /submitV2       the same form: a cash-out reviewed by the rules and stored;
//                        {"isSuccess":true,"data":{"reviewId":"17","timestamp":SECONDS}} or
//                        {"isSuccess":false,"msg":REASON}
//                        a request with an "Idempotency-Key" header (up to 255 visible ASCII
//                        characters) is reviewed once: a repeat of its key gets the first answer
//                        again and stores nothing; the key with another submission gets 422
//   GET  /timestamp      plain JSON {"timestamp": MILLISECONDS} of the server clock
//   a body that does not decrypt or is no JSON object: 400, plain text saying why
//   GET|POST /admin/time {"offsetSeconds": N} moves the clock; /admin/faults as AdminRoutes.h
//
// Every request and answer goes to the engine log as readable JSON, the payout account and
// e-mail masked; the key never does. Thread-safe: the accessors may be used from any thread.
#pragma once

#include "services/common/FaultBoard.h"
#include "services/common/ServerHost.h"
#include "services/redeem/ConfigDocument.h"
#include "services/redeem/RedeemServiceOptions.h"
#include "services/redeem/ReviewDatabase.h"
#include "services/redeem/ReviewRules.h"
#include "services/redeem/ServerClock.h"

#include <cstddef>
#include <mutex>
#include <string>

namespace Services {

constexpr std::string_view ConfigPath = "/mulitConfigV2";
constexpr std::string_view SubmitPath = "/submitV2";
constexpr std::string_view TimestampPath = "/timestamp";
constexpr std::string_view IdempotencyKeyHeader = "Idempotency-Key";
constexpr std::size_t MaxIdempotencyKeyLength = 255;

class RedeemService {
 public:
  explicit RedeemService(const RedeemServiceOptions& options);

  int Port() const { return _host.Port(); }
  std::string BaseUrl() const { return _host.BaseUrl(); }
  FaultBoard& Faults() { return _faults; }
  ServerClock& Clock() { return _clock; }
  ReviewDatabase& Reviews() { return _reviews; }
  const ConfigDocument& Config() const { return _config; }

 private:
  void AddRoutes();
  void ServeConfig(const httplib::Request& request, httplib::Response& response);
  void ServeSubmit(const httplib::Request& request, httplib::Response& response);
  void ServeTimestamp(const httplib::Request& request, httplib::Response& response);
  // Decrypts and parses the request body; answers 400 and returns a discarded value when it
  // cannot.
  nlohmann::ordered_json ReadRequest(const httplib::Request& request, httplib::Response& response);
  // Logs the answer and sends it encrypted, or spoilt as the fault says.
  void SendAnswer(const httplib::Request& request, httplib::Response& response, nlohmann::ordered_json answer,
                  const Fault& fault);
  // Reviews and stores the submission under the key (none when empty); the caller holds
  // _reviewMutex.
  nlohmann::ordered_json Review(const Submission& submission, const nlohmann::ordered_json& masked,
                                const std::string& key);
  static nlohmann::ordered_json AnswerOf(const ReviewRecord& record);

  const std::string _key;
  const std::string _wrongKey;
  const ConfigDocument _config;
  const ReviewRules _rules;
  ServerClock _clock;
  ReviewDatabase _reviews;
  FaultBoard _faults;
  // Makes a key's lookup, a review's daily count and its storing one step.
  std::mutex _reviewMutex;
  // Last: stopped and joined before anything its handlers use goes away.
  ServerHost _host;
};

}  // namespace Services
