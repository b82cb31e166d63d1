/*
 * Turns a submission's JSON into typed values, and separately masks its personal texts.
 * ReadSubmission passes the members through one Reader that remembers the first error, and returns
 * either a full submission or that error, never a partly filled one. MaskedSubmission works on the
 * raw JSON and needs no successful read first.
 */
#include "services/redeem/Submission.h"

#include "services/common/Mask.h"

namespace Services {

namespace {

using Json = nlohmann::ordered_json;

// Reads members into a submission; the first one missing or mistyped is kept as the error.
class Reader {
 public:
  std::string error;

  // Does nothing once an error is set, so calls can follow one another untested and the first
  // problem is the one reported. A null leaves the target as it was, while a missing member is an
  // error. The contains test must come first: operator[] on a const object is undefined for an
  // absent key.
  void Text(const Json& object, const char* name, std::string& target, const std::string& at = "") {
    if (!error.empty()) return;
    if (!object.contains(name)) {
      error = at + name + " is missing";
    } else if (object[name].is_string()) {
      target = object[name].get<std::string>();
    } else if (!object[name].is_null()) {
      error = at + name + " must be a string or null";
    }
  }

  void Number(const Json& object, const char* name, double& target) {
    if (!error.empty()) return;
    if (!object.contains(name)) {
      error = std::string("cashInfo.") + name + " is missing";
    } else if (object[name].is_number()) {
      // Whole numbers are converted to double; null is an error here, unlike in Text.
      target = object[name].get<double>();
    } else {
      error = std::string("cashInfo.") + name + " must be a number";
    }
  }
};

}  // namespace

SubmissionParse ReadSubmission(const nlohmann::ordered_json& body) {
  if (!body.is_object()) return {std::nullopt, "the submission is not a JSON object"};
  Submission submission;
  Reader reader;
  reader.Text(body, "gameId", submission.gameId);
  reader.Text(body, "packageName", submission.packageName);
  reader.Text(body, "system", submission.system);
  reader.Text(body, "deviceId", submission.deviceId);
  reader.Text(body, "idfa", submission.idfa);
  // Also catches a null deviceId, which Text lets through as empty.
  if (reader.error.empty() && submission.deviceId.empty()) reader.error = "deviceId is empty";
  if (reader.error.empty() && (!body.contains("cashInfo") || !body["cashInfo"].is_object()))
    reader.error = "cashInfo must be an object";
  // Without this guard, a missing cashInfo would be looked up in a const object.
  if (reader.error.empty()) {
    const Json& cash = body["cashInfo"];
    CashInfo& info = submission.cashInfo;
    reader.Number(cash, "amount", info.amount);
    reader.Text(cash, "paypalAccount", info.paypalAccount, "cashInfo.");
    reader.Text(cash, "email", info.email, "cashInfo.");
    reader.Text(cash, "itemName", info.itemName, "cashInfo.");
    reader.Number(cash, "itemValue", info.itemValue);
    reader.Text(cash, "itemCurrency", info.itemCurrency, "cashInfo.");
  }
  // The achievement member is optional; without it the map stays empty.
  if (reader.error.empty() && body.contains("achievement")) {
    const Json& achievement = body["achievement"];
    if (!achievement.is_object()) {
      reader.error = "achievement must be an object";
    } else {
      for (const auto& [key, value] : achievement.items()) {
        // Counters must arrive as text: "3" is accepted, while 3 and null are refused.
        if (!value.is_string()) {
          reader.error = "achievement." + key + " must be a string";
          break;
        }
        submission.achievement[key] = value.get<std::string>();
      }
    }
  }
  if (!reader.error.empty()) return {std::nullopt, reader.error};
  return {std::move(submission), {}};
}

// Takes the body by value, so an lvalue the caller passes keeps its unmasked texts.
nlohmann::ordered_json MaskedSubmission(nlohmann::ordered_json body) {
  if (body.is_object() && body.contains("cashInfo") && body["cashInfo"].is_object()) {
    Json& cash = body["cashInfo"];
    for (const char* name : {"paypalAccount", "email"}) {
      // A member that is absent or no string is left alone, so assigning never adds a member the
      // body lacked.
      if (cash.contains(name) && cash[name].is_string()) cash[name] = MaskText(cash[name].get<std::string>());
    }
  }
  return body;
}

}  // namespace Services
