// How a simulated player plays: tap rate, sittings, days, and what it does with a reward popup
// or a reachable card. Read from a small JSON file (data/sim/*.json); every field is required
// and range-checked, so a typo is an error naming the file and the field, never a silent default.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace Sim {

struct PlayerProfile {
  std::string name;
  double tapsPerSecond = 2;      // note taps while nothing else is on screen, 0.1 .. 5
  double minutesPerSitting = 5;  // play time of one sitting, 0.5 .. 240
  int sittingsPerDay = 2;        // spread from 09:00 to 21:00 of the device's day, 1 .. 24
  int days = 7;                  // days of play, 1 .. 365
  double watchVideo = 0.5;       // share of video-only popups watched (the rest are closed)
  double doubleUp = 0.3;         // share of double offers doubled by a video
  double close = 0.1;            // share of popups closed without collecting, before the above
  bool cashOut = true;           // opens the wallet and cashes out the first card it can
};

// The profile, or "FILE: why" when the file cannot be read or a field is missing or out of range.
std::variant<PlayerProfile, std::string> LoadPlayerProfile(const std::filesystem::path& file);
std::variant<PlayerProfile, std::string> ParsePlayerProfile(const std::string& text, const std::string& origin);

// A profile argument: a file path, or the name of a shipped profile in `profileFolder`.
std::filesystem::path ResolveProfile(const std::string& nameOrPath, const std::filesystem::path& profileFolder);

}  // namespace Sim
