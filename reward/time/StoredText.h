// Stored texts of the preferences store that must read as their owner expects (JSON of the
// tasks, orders, date-time texts). One that does not is never dropped silently: MoveAside keeps
// it under "<key>.damaged", removes it from its key and logs a warning with the reason, so the
// owner can start from its empty state. Main thread only (the preferences store's rule).
#pragma once

#include <string>
#include <string_view>

class StoredText {
 public:
  static constexpr std::string_view DamagedSuffix = ".damaged";

  static void MoveAside(std::string_view key, std::string_view reason);
};
