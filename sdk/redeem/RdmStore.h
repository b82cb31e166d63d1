// The redeem module's counters in the preferences store: every value under "RDM_" + name, and
// an index of every key written ("RDM_all_keys": entries "key#type," with type 1 integer,
// 2 text, 3 float, in first-write order) from which GetAll() lists them. Values are stored as
// they are, not encrypted. Main thread only.
#pragma once

#include "sdk/redeem/RdmPrefs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RdmNS {

class RdmStore {
 public:
  static constexpr const char* keyPrefix = "RDM_";
  static constexpr const char* ALL_KEYS = "RDM_all_keys";

  // The store to use from now on; nullptr goes back to the game's preferences store (Prefs).
  static void SetPrefs(std::shared_ptr<RdmPrefs> prefs);
  static RdmPrefs& Prefs();

  static std::int32_t GetInt(const std::string& name, std::int32_t defaultValue = 0);
  static float GetFloat(const std::string& name, float defaultValue = 0);
  static std::string GetString(const std::string& name, const std::string& defaultValue = "");
  static void SetInt(const std::string& name, std::int32_t value);
  static void SetFloat(const std::string& name, float value);
  static void SetString(const std::string& name, const std::string& value);
  static void AddInt(const std::string& name, std::int32_t value);
  static void AddFloat(const std::string& name, float value);
  static void Save();
  // Full key -> value text of every recorded key, in index order (floats with '.').
  static std::vector<std::pair<std::string, std::string>> GetAll();
};

}  // namespace RdmNS
