// Reading the task manager's stored texts back: each reader takes the text under its key and
// gives the records, or nullopt when the key holds nothing. A text that does not read as the
// manager wrote it (not JSON, wrong members, an enumeration number that names no value, an
// empty or repeated task id, a deadline that is no LocalDateTime) is moved aside with
// StoredText and also gives nullopt. Main thread only.
#pragma once

#include "reward/tasks/RdmTask.h"
#include "reward/tasks/RedeemActiveTask.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StoredTasks {
 public:
  static std::optional<std::vector<RdmTask>> ReadTasks(std::string_view key);
  static std::optional<std::vector<RedeemActiveTask>> ReadOrders(std::string_view key);
  static std::optional<std::vector<std::string>> ReadIds(std::string_view key);
  // The local date of the stored date-time text.
  static std::optional<std::chrono::year_month_day> ReadDate(std::string_view key);
};
