// The rules by which the stand-in reviews cash-out submissions and decides whom it serves a
// configuration, read from its data file. Immutable after loading; any thread may read it.
//
// A review checks, in this order, and refuses at the first failure: the currency is configured;
// the item is one of the currency's items (or "AllAmount", when allowed, at least the currency's
// minimum); the claimed item value is the configured one; the amount is not below the item's
// value; every item condition is met by the submitted counters; the account is not blank and
// the e-mail is well formed; the device has not already had the allowed number of cash-outs of
// that item accepted on the server's current (UTC) day.
#pragma once

#include "services/redeem/ConfigDocument.h"
#include "services/redeem/Submission.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Services {

// The name the game gives a cash-out of a currency's whole balance.
constexpr std::string_view AllAmountItemName = "AllAmount";

struct ReviewRules {
  bool requireKnownItem = true;
  bool refuseBelowItemValue = true;
  bool requireConditions = true;
  bool requireValidContact = true;
  int maxAcceptedPerDevicePerItemPerDay = 1;  // 0: no limit
  bool allowAllAmount = true;
  std::map<std::string, float> allAmountMinimum;  // currency to minimum; missing: 0
  // Configuration requests from these devices or channels get a refusal (isSuccess false).
  std::vector<std::string> refusedDevices;
  std::vector<std::string> refusedChannels;

  // Members left out keep the defaults above; unknown members and wrong types throw StartError.
  static ReviewRules Load(const std::filesystem::path& file);
  static ReviewRules FromJson(const nlohmann::json& json, const std::string& origin);
};

// Why the submission is refused ("msg" of the answer), or nullopt when it passes. `acceptedToday`
// is how many cash-outs of the same currency and item the device had accepted today.
std::optional<std::string> RefusalReason(const ReviewRules& rules, const ConfigDocument& config,
                                         const Submission& submission, int acceptedToday);

// True when the configuration request of this device or channel gets a refusal.
bool IsConfigRefused(const ReviewRules& rules, const std::string& deviceId, const std::string& channel);

// True for a text the game's own e-mail check accepts.
bool IsWellFormedEmail(const std::string& email);

// Shortest text of a 32-bit float with "." ("7.3", "100").
std::string FloatText(float value);

}  // namespace Services
