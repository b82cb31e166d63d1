// Where the redeem store keeps its values: integers, floats and texts by key, made durable by
// Save(). The game's preferences store is the real one; tests may put an in-memory one in.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace RdmNS {

class RdmPrefs {
 public:
  virtual ~RdmPrefs() = default;
  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void Save() = 0;
};

}  // namespace RdmNS
