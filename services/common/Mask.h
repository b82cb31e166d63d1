// Masking of personal texts (payout accounts, e-mail addresses) before they reach a log line or
// the review database, and of a request's device identifiers before it reaches a log line. Works
// on UTF-8 code points, so a multi-byte character is never split. Pure functions.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Services {

// Keeps the first and the last character and puts one '*' in place of every character between.
// A text of one or two characters has nothing to keep hidden between its ends, so it becomes all
// '*'; the empty text stays empty.
std::string MaskText(std::string_view text);

// The body with each text member that names a device identifier ("deviceId", "idfa", "androidId",
// "attrid", "sessionId"), at any depth, shown as Engine::Log::MaskId shows it; the rest as it was.
nlohmann::ordered_json MaskedIdentifiers(nlohmann::ordered_json body);

}  // namespace Services
