// Reads the headless script language (docs/scripting.md) into commands. Parsing is all or
// nothing: the first bad line gives an error naming its line number and nothing runs.
#pragma once

#include "app/runtime/ScriptCommand.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace App {

// The longest `wait`: a day of game time.
inline constexpr double MaxWaitSeconds = 86400;
// The longest `clock` jump either way: a hundred years of 365.25 days.
inline constexpr std::int64_t MaxClockJumpSeconds = 3'155'760'000;

struct ScriptError {
  int line = 0;
  std::string message;
};

std::variant<Script, ScriptError> ParseScript(std::string_view text);

// A JSON value as scripts write it: JSON text, or else the bare word taken as a string, so
// `until /rdm/status RDM_OPEN` needs no quotes.
nlohmann::json ParseScriptValue(std::string_view text);

}  // namespace App
