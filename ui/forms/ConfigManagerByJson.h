// Key/value settings read from a built-in resource text of the form
// {"ConfigInfo": [{"Key": "...", "Value": "..."}, ...]}. Every construction replaces the one
// shared table (AppSetting): first with an empty one, then, for a non-empty path, with the
// file's pairs. A missing resource, bad JSON, a wrong shape or a repeated key throws
// JsonAnlysisException (the table is then left empty). Main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "ui/forms/KeyValuesInfo.h"

namespace Qorvin::CommonUI {

class ConfigManagerByJson {
 public:
  explicit ConfigManagerByJson(std::string_view jsonPath);

  static const std::map<std::string, std::string, std::less<>>& AppSetting() { return _AppSetting; }
  static std::size_t GetAppSettingMaxNumber() { return _AppSetting.size(); }

 private:
  static void InitAndAnalysisJson(std::string_view jsonPath);
  // Reads the text; throws JsonAnlysisException on any fault.
  static KeyValuesInfo Parse(const std::string& text, std::string_view jsonPath);

  inline static std::map<std::string, std::string, std::less<>> _AppSetting;
};

}  // namespace Qorvin::CommonUI
