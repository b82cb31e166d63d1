// A fault switch of one endpoint of a stand-in service, with its command-line text form and its
// JSON form (the admin endpoint). A plain value; parsing never throws, errors come back as text.
//
// Order of effect on a request: `delayMs` first; then `drop` (connection closed, no answer) or
// `status` (that status with a short plain body) take the answer over before the request is
// served, so nothing is stored; otherwise the request is served as usual, `omit` takes a member
// out of a JSON answer, and `oversizedBytes`, `notBase64` or `wrongKey` (in that order of
// precedence) spoil the answer's body.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Services {

struct Fault {
  int delayMs = 0;
  int status = 0;  // 0: none; otherwise an HTTP status from 100 to 599
  bool notBase64 = false;
  bool wrongKey = false;
  bool drop = false;
  std::size_t oversizedBytes = 0;  // 0: none
  // A member left out of the answer (at its top level and inside "data"); empty: none. Lets a
  // test see how the game takes an accepted answer without "data", "reviewId" or "timestamp".
  std::string omit;
  // How many requests the fault applies to before it clears itself; 0: until cleared.
  int times = 0;

  // True when the switch does nothing (setting such a fault clears the endpoint).
  bool IsNone() const;
  bool operator==(const Fault&) const = default;
};

// The oversized body when the text form gives no size: twice the game client's response limit.
constexpr std::size_t DefaultOversizedBytes = 16 * 1024 * 1024;

struct FaultParse {
  std::optional<Fault> fault;
  std::string error;  // set when fault is empty
};

// Text form: comma-separated switches "delay=MS", "status=CODE", "notbase64", "wrongkey", "drop",
// "oversized" or "oversized=BYTES", "omit=MEMBER", "times=N"; "none" for no fault.
FaultParse ParseFault(std::string_view text);

// JSON form: {"delayMs": 0, "status": 0, "notBase64": false, "wrongKey": false, "drop": false,
// "oversizedBytes": 0, "omit": "", "times": 0}; members may be left out (default), unknown members are errors.
FaultParse FaultFromJson(const nlohmann::json& json);
nlohmann::json FaultToJson(const Fault& fault);

}  // namespace Services
