// One analytics record: text members in the order they were added, written out as one JSON
// object. Creating a record takes the next process-wide index atomically, so records made on
// any thread get unique indexes. A record itself is not shared between threads.
#pragma once

#include "sdk/ads/StaticInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PlovexNS {

// Event parameters in their order; an absent value drops the entry.
using PlovexParams = std::vector<std::pair<std::string, std::optional<std::string>>>;

class PlovexLogItem {
 public:
  explicit PlovexLogItem(const std::string& eventName, const std::optional<PlovexParams>& paramMap = std::nullopt);

  // Returns the current index and counts on, atomically.
  static std::int32_t GetIndex();

  // Adds the member unless the value is absent or empty.
  void FilterAndAdd(const std::string& key, const std::optional<std::string>& value);
  // The device members, from the facts of the moment of sending.
  void AddDeviceInfo(const StaticInfo& info);
  // The record as a JSON object text (written by the module's writer).
  std::string ToJson() const;

  std::vector<std::pair<std::string, std::string>> data;

 private:
  // Adds the member, taking the value, unless the value is empty.
  void AddTaken(const char* key, std::string value);
};

}  // namespace PlovexNS
