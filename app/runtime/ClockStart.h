// The moment a headless run's virtual device clock starts at: the `clock.start` setting, an ISO
// date-time with its zone ("2026-03-01T09:00:00Z", "2026-03-01T10:00:00+01:00"), or the system
// clock's now when the setting is empty.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace App {

// "YYYY-MM-DDTHH:MM:SS" with optional fractional seconds, then "Z" or "+HH:MM"/"-HH:MM"; a
// lower-case "t"/"z" or a space for the "T" is taken too. Nothing, with error saying what is
// wrong, for anything else, a date that does not exist (2026-02-30, 25:00) or a moment outside
// what a device's clock shows (Engine::DeviceTime::InRange: 1900 to 2199).
std::optional<std::chrono::system_clock::time_point> ParseIsoDateTime(std::string_view text, std::string& error);

// The ISO form ParseIsoDateTime reads back, in UTC to the second: "2026-03-01T09:00:00Z".
std::string FormatIsoDateTime(std::chrono::system_clock::time_point time);

}  // namespace App
