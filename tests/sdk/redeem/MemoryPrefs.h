// An in-memory preferences store for the redeem store's tests; counts its saves.
#pragma once

#include "sdk/redeem/RdmPrefs.h"

#include <map>
#include <string>

namespace RdmNS::Testing {

// Each value type has its own map, so the same key can hold an int, a float and a string side by
// side without one replacing another.
class MemoryPrefs : public RdmPrefs {
 public:
  // Looks up with find, so asking for a missing key returns the caller's default and adds no
  // entry.
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override {
    const auto it = ints.find(key);
    return it == ints.end() ? defaultValue : it->second;
  }
  float GetFloat(const std::string& key, float defaultValue) const override {
    const auto it = floats.find(key);
    return it == floats.end() ? defaultValue : it->second;
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    const auto it = strings.find(key);
    return it == strings.end() ? defaultValue : it->second;
  }
  void SetInt(const std::string& key, std::int32_t value) override { ints[key] = value; }
  void SetFloat(const std::string& key, float value) override { floats[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { strings[key] = value; }
  // Setters are visible to the getters at once; saving changes no data and only raises the count.
  void Save() override { ++saves; }

  // Public, so a test can seed values beforehand and inspect what was written.
  std::map<std::string, std::int32_t> ints;
  std::map<std::string, float> floats;
  std::map<std::string, std::string> strings;
  int saves = 0;
};

}  // namespace RdmNS::Testing
