/*
 * Answers the configuration, submission and timestamp requests over HTTP, plus the admin routes
 * for faults and the clock. Each of the three handlers first takes the fault set for its endpoint,
 * which may settle the request at once. The two POST handlers then decrypt the body, log it
 * masked, let the rules decide and send an encrypted answer; the timestamp is plain JSON.
 * Submissions are looked up, reviewed and stored under _reviewMutex, so a repeated Idempotency-Key
 * gets its first answer back. The constructor loads the data and adds the routes before the server
 * starts.
 */
#include "services/redeem/RedeemService.h"

#include "platform/crypto/AesBase64.h"
#include "platform/log/Log.h"
#include "services/common/AdminRoutes.h"
#include "services/common/FaultEffects.h"
#include "services/common/Mask.h"
#include "services/common/StartError.h"

#include <algorithm>

namespace Services {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view LogPrefix = "redeem: ";
// The largest request body, 1 MiB, handed to the host when it starts.
constexpr std::size_t MaxRequestBytes = 1024 * 1024;

// Runs while _key is initialised, before _wrongKey, so WrongKeyFor never sees an empty key, for
// which its begin() + 1 would be invalid.
std::string CheckedKey(const std::string& key) {
  if (key.size() != 16) throw StartError("the redeem key must be 16 characters (AES-128)");
  return key;
}

// A key surely different from the real one, for the wrong-key fault.
std::string WrongKeyFor(std::string key) {
  // "ABCDEFGHIJKLMNOP" rotates to "BCDEFGHIJKLMNOPA" and ends as "BCDEFGHIJKLMNOP@". Rotation
  // alone would leave a key of sixteen equal characters as it was; flipping one bit changes the
  // number of set bits, so the result cannot equal the input.
  std::rotate(key.begin(), key.begin() + 1, key.end());
  key.back() = static_cast<char>(key.back() ^ 0x01);
  return key;
}

// A file given explicitly is used as it stands and is not looked for inside dir.
std::filesystem::path OrDefault(const std::filesystem::path& file, const std::filesystem::path& dir,
                                std::string_view name) {
  return file.empty() ? dir / name : file;
}

// Gives one line without spacing and replaces invalid UTF-8, on which a plain dump would throw.
// Stored requests are compared with this text when a key is repeated, so a change of format would
// make keys already in the database look like different submissions.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

void Log(const httplib::Request& request, const std::string& text) {
  Engine::Log::Info(std::string(LogPrefix) + request.method + " " + request.path + " " + text);
}

// A refusal by the rules is a normal answer: it goes through SendAnswer, encrypted and with status
// 200, unlike the plain-text 400 and 422.
Json Refusal(const std::string& message) {
  Json answer;
  answer["isSuccess"] = false;
  answer["msg"] = message;
  return answer;
}

// Why a submission's Idempotency-Key header is unusable; empty when it is usable or absent.
std::string IdempotencyKeyProblem(const std::string& key) {
  // A key of 255 characters passes, one of 256 is refused.
  if (key.size() > MaxIdempotencyKeyLength) {
    return "the Idempotency-Key is longer than " + std::to_string(MaxIdempotencyKeyLength) + " characters";
  }
  for (const char c : key) {
    // Space (0x20) and DEL (0x7F) fall just outside the range. Bytes from 0x80 up are refused
    // whether char is signed (negative, so below 0x21) or unsigned (above 0x7E).
    if (c < 0x21 || c > 0x7E) return "the Idempotency-Key holds a character other than visible ASCII";
  }
  return {};
}

// Absent and non-string members both read as empty text, so the rules see an empty device or
// channel rather than an error.
std::string TextMember(const Json& body, const char* name) {
  return body.contains(name) && body[name].is_string() ? body[name].get<std::string>() : std::string();
}

}  // namespace

// Members are initialised in the order the class declares them, so a bad key, data file or
// database throws before the server listens.
RedeemService::RedeemService(const RedeemServiceOptions& options)
    : _key(CheckedKey(options.key)),
      _wrongKey(WrongKeyFor(options.key)),
      _config(ConfigDocument::Load(OrDefault(options.configFile, options.dataDir, ConfigFileName))),
      _rules(ReviewRules::Load(OrDefault(options.rulesFile, options.dataDir, RulesFileName))),
      _clock(options.timeOffsetSeconds),
      _reviews(options.databasePath),
      _faults({std::string(ConfigPath), std::string(SubmitPath), std::string(TimestampPath)}) {
  // Set returns false for a path outside the three given to _faults above, so a mistyped endpoint
  // stops the start instead of being ignored.
  for (const auto& [endpoint, fault] : options.faults) {
    if (!_faults.Set(endpoint, fault)) throw StartError("the redeem service has no endpoint " + endpoint);
  }
  // Routes come before Start, because requests may arrive as soon as the server listens.
  AddRoutes();
  _host.Start(options.host, options.port, MaxRequestBytes);
  Engine::Log::Info(std::string(LogPrefix) + "serving on " + _host.BaseUrl());
}

void RedeemService::AddRoutes() {
  httplib::Server& server = _host.Server();
  server.Post(std::string(ConfigPath), [this](const auto& request, auto& response) { ServeConfig(request, response); });
  server.Post(std::string(SubmitPath), [this](const auto& request, auto& response) { ServeSubmit(request, response); });
  server.Get(std::string(TimestampPath), [this](const auto& request, auto& response) { ServeTimestamp(request, response); });
  AddFaultAdmin(server, _faults, std::string(LogPrefix));
  // Shared by GET and POST, so a change of the clock is answered with the time that results from
  // it. The handlers capture it by value because this local ends with AddRoutes.
  const auto timeAnswer = [this](httplib::Response& response) {
    AnswerJson(response, 200, {{"offsetSeconds", _clock.OffsetSeconds()}, {"timestamp", _clock.NowMilliseconds()}});
  };
  server.Get("/admin/time", [timeAnswer](const httplib::Request& request, httplib::Response& response) {
    if (AdmitLoopbackOnly(request, response)) timeAnswer(response);
  });
  server.Post("/admin/time", [this, timeAnswer](const httplib::Request& request, httplib::Response& response) {
    if (!AdmitLoopbackOnly(request, response)) return;
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    // A failed parse gives a discarded value, which is no object, so broken JSON ends here too. A
    // fraction such as 1.5 is refused, since it is not an integer.
    if (!body.is_object() || !body.contains("offsetSeconds") || !body["offsetSeconds"].is_number_integer()) {
      AnswerJson(response, 400, {{"error", "expected {\"offsetSeconds\": N}"}});
      return;
    }
    // An unsigned beyond int64 would wrap to a small offset; refuse it with the rest out of range.
    const nlohmann::json& offset = body["offsetSeconds"];
    // Read as int64, 18446744073709551556 would become -60 and pass as a small offset. Negative
    // numbers are held as signed and go straight to the range check in SetOffsetSeconds.
    const bool fits = !offset.is_number_unsigned() || offset.get<std::uint64_t>() <= ServerClock::MaxOffsetSeconds;
    if (!fits || !_clock.SetOffsetSeconds(offset.get<std::int64_t>())) {
      AnswerJson(response, 400, {{"error", "offsetSeconds is beyond " + std::to_string(ServerClock::MaxOffsetSeconds) +
                                               " s either way"}});
      return;
    }
    Engine::Log::Info(std::string(LogPrefix) + "clock offset set to " + std::to_string(_clock.OffsetSeconds()) + " s");
    timeAnswer(response);
  });
}

Json RedeemService::ReadRequest(const httplib::Request& request, httplib::Response& response) {
  // Answers in plain text and returns the discarded value that tells the caller to stop; callers
  // must test is_discarded() before using the body.
  const auto fail = [&](const std::string& why) {
    Log(request, "refused with 400: " + why);
    response.status = 400;
    response.set_content(why, "text/plain");
    return Json(Json::value_t::discarded);
  };
  const auto plain = Engine::Crypto::DecryptFromBase64(_key, request.body);
  if (!plain) return fail("the request body does not decrypt: " + plain.Error());
  Json body = Json::parse(plain.Value(), nullptr, false);
  // Covers both a failed parse and valid JSON of another kind, such as an array.
  if (!body.is_object()) return fail("the decrypted request body is not a JSON object");
  return body;
}

// Takes the answer by value because OmitMember may remove a member, and the configuration held in
// _config must stay whole. On success the status is left unset, which httplib sends as 200.
void RedeemService::SendAnswer(const httplib::Request& request, httplib::Response& response, Json answer,
                               const Fault& fault) {
  OmitMember(fault, answer);
  const std::string text = Dump(answer);
  // A spoilt body replaces the encrypted one, so it takes precedence over the wrong-key switch.
  if (const std::optional<std::string> spoilt = SpoiltBody(fault)) {
    Log(request, "answer 200 " + text + ", body spoilt by fault " + DescribeFault(fault));
    response.set_content(*spoilt, "text/plain");
    return;
  }
  const auto cipher = Engine::Crypto::EncryptToBase64(fault.wrongKey ? _wrongKey : _key, text);
  if (!cipher) {
    Log(request, "answer could not be encrypted: " + cipher.Error());
    response.status = 500;
    return;
  }
  Log(request, "answer 200 " + text + (fault.wrongKey ? ", encrypted under the wrong key by fault" : "") +
                   (fault.omit.empty() ? "" : ", " + fault.omit + " left out by fault"));
  response.set_content(cipher.Value(), "text/plain");
}

// The one fault taken at the top governs the whole request, from PreemptByFault to SendAnswer.
void RedeemService::ServeConfig(const httplib::Request& request, httplib::Response& response) {
  const Fault fault = _faults.Take(std::string(ConfigPath));
  if (PreemptByFault(fault, request, response, LogPrefix)) return;
  const Json body = ReadRequest(request, response);
  if (body.is_discarded()) return;
  Log(request, "request " + Dump(MaskedIdentifiers(body)));
  if (IsConfigRefused(_rules, TextMember(body, "deviceId"), TextMember(body, "channel"))) {
    SendAnswer(request, response, Refusal("this device or channel is not served"), fault);
    return;
  }
  SendAnswer(request, response, _config.Answer(), fault);
}

// Failures come in two forms: a bad key header, an unreadable body, a reused key and a storage
// error get an HTTP error status in plain text, while malformed or refused submissions get an
// encrypted refusal.
void RedeemService::ServeSubmit(const httplib::Request& request, httplib::Response& response) {
  const Fault fault = _faults.Take(std::string(SubmitPath));
  if (PreemptByFault(fault, request, response, LogPrefix)) return;
  // An absent header reads as empty, and an empty key means a review without idempotency from here
  // on.
  const std::string key = request.get_header_value(std::string(IdempotencyKeyHeader));
  if (const std::string why = IdempotencyKeyProblem(key); !why.empty()) {
    Log(request, "refused with 400: " + why);
    response.status = 400;
    response.set_content(why, "text/plain");
    return;
  }
  const Json body = ReadRequest(request, response);
  if (body.is_discarded()) return;
  // This masked form is what is logged, stored and later compared for a repeated key.
  const Json masked = MaskedSubmission(body);
  Log(request, "request " + Dump(MaskedIdentifiers(masked)) + (key.empty() ? "" : " with Idempotency-Key " + key));
  const SubmissionParse parsed = ReadSubmission(body);
  if (!parsed.submission) {
    SendAnswer(request, response, Refusal("malformed submission: " + parsed.error), fault);
    return;
  }
  // Declared outside the try so that the lock inside it is released before SendAnswer encrypts the
  // answer.
  Json answer;
  try {
    // The key's lookup and the review it may make are one step, so two requests with one key
    // never both review.
    std::lock_guard lock(_reviewMutex);
    if (const std::optional<ReviewRecord> first = key.empty() ? std::nullopt : _reviews.FindByKey(key)) {
      // The same key with a different request is a client error; returning the first answer would
      // report on a submission the client did not make.
      if (first->requestJson != Dump(masked)) {
        Log(request, "refused with 422: the Idempotency-Key was first used for another submission");
        response.status = 422;
        response.set_content("this Idempotency-Key was used for a different submission", "text/plain");
        return;
      }
      Log(request, "repeated Idempotency-Key: the first answer again, nothing reviewed");
      // Rebuilt from the stored row, so the review id, timestamp or refusal reason are those of
      // the first time, even after the clock has moved.
      answer = AnswerOf(*first);
    } else {
      answer = Review(*parsed.submission, masked, key);
    }
  } catch (const std::runtime_error& error) {
    // When Store fails, its rollback leaves the key unused, so a retry with the same key is
    // reviewed afresh.
    Log(request, "review could not be stored: " + std::string(error.what()) + "; answer 500");
    response.status = 500;
    response.set_content("the review could not be stored", "text/plain");
    return;
  }
  // The review is already stored here. If a fault spoils this answer, the client can repeat the
  // key and get the result without a second review.
  SendAnswer(request, response, answer, fault);
}

Json RedeemService::Review(const Submission& submission, const Json& masked, const std::string& key) {
  const CashInfo& cash = submission.cashInfo;
  ReviewRecord record;
  // The clock is read once and the day derived from that reading, so a review around midnight
  // cannot carry the time of one day and the date of the next.
  record.receivedAt = _clock.NowSeconds();
  record.serverDay = ServerClock::UtcDay(record.receivedAt);
  record.deviceId = submission.deviceId;
  record.gameId = submission.gameId;
  record.packageName = submission.packageName;
  record.itemCurrency = cash.itemCurrency;
  record.itemName = cash.itemName;
  record.itemValue = cash.itemValue;
  record.amount = cash.amount;
  record.accountMasked = MaskText(cash.paypalAccount);
  record.emailMasked = MaskText(cash.email);
  record.requestJson = Dump(masked);

  // Counted before this review is stored, so the number excludes it. Without the caller's lock,
  // two submissions could both see the same count and both pass a daily limit.
  const int acceptedToday =
      _reviews.AcceptedOnDay(record.deviceId, record.itemCurrency, record.itemName, record.serverDay);
  const std::optional<std::string> refusal = RefusalReason(_rules, _config, submission, acceptedToday);
  record.accepted = !refusal;
  record.reason = refusal.value_or("");
  // The id exists only after the insert; it is put into the record so that AnswerOf can send it.
  // For a refusal it is empty.
  record.reviewId = _reviews.Store(record, key);
  return AnswerOf(record);
}

// Serves both fresh and stored records, which keeps a repeated answer equal to the first.
Json RedeemService::AnswerOf(const ReviewRecord& record) {
  if (!record.accepted) return Refusal(record.reason);
  Json answer;
  answer["isSuccess"] = true;
  answer["data"]["reviewId"] = record.reviewId;
  // Sent as it is even past 32 bits (a clock moved beyond 2038), so the game's check of that
  // case can be exercised.
  answer["data"]["timestamp"] = record.receivedAt;
  return answer;
}

// Needs no request body and no key. It tells milliseconds, while reviews record and answer
// seconds.
void RedeemService::ServeTimestamp(const httplib::Request& request, httplib::Response& response) {
  const Fault fault = _faults.Take(std::string(TimestampPath));
  if (PreemptByFault(fault, request, response, LogPrefix)) return;
  Json answer = {{"timestamp", _clock.NowMilliseconds()}};
  OmitMember(fault, answer);
  const std::string text = Dump(answer);
  // The time is plain JSON: the not-Base64 and wrong-key switches both make it unreadable.
  std::optional<std::string> spoilt = SpoiltBody(fault);
  if (!spoilt && fault.wrongKey) spoilt = std::string(NotBase64Body);
  if (spoilt) {
    Log(request, "answer 200 " + text + ", body spoilt by fault " + DescribeFault(fault));
    response.set_content(*spoilt, "text/plain");
    return;
  }
  Log(request, "answer 200 " + text);
  response.set_content(text, "application/json");
}

}  // namespace Services
