// A cash-out submission as the game sends it (the decrypted body of the submission request),
// read from JSON. Absent texts (null) read as empty texts. Plain values.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace Services {

struct CashInfo {
  double amount = 0;
  std::string paypalAccount;
  std::string email;
  std::string itemName;
  double itemValue = 0;
  std::string itemCurrency;
};

struct Submission {
  std::string gameId;
  std::string packageName;
  std::string system;
  std::string deviceId;
  std::string idfa;
  CashInfo cashInfo;
  // Full store key ("RDM_active_day") to its value text.
  std::map<std::string, std::string> achievement;
};

struct SubmissionParse {
  std::optional<Submission> submission;
  std::string error;  // what is missing or of the wrong type, when submission is empty
};

SubmissionParse ReadSubmission(const nlohmann::ordered_json& body);

// The body with the payout account and e-mail masked, for log lines and the database.
nlohmann::ordered_json MaskedSubmission(nlohmann::ordered_json body);

}  // namespace Services
