// The redeem store on the game's preferences store (the static Prefs facade): the default
// RdmPrefs. Main thread only.
#pragma once

#include "sdk/redeem/RdmPrefs.h"

namespace RdmNS {

class EnginePrefs : public RdmPrefs {
 public:
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void Save() override;
};

}  // namespace RdmNS
