/*
 * Fills one static settings table from a JSON resource. The constructor empties the table, then
 * the text is loaded, checked and turned into pairs, which replace the table only once all are
 * accepted. Instances hold no settings of their own, so the latest construction counts for
 * everyone.
 */
#include "ui/forms/ConfigManagerByJson.h"

#include <nlohmann/json.hpp>

#include "framework/core/Type.h"
#include "ui/forms/BuiltInResources.h"
#include "ui/forms/JsonAnlysisException.h"

namespace Qorvin::CommonUI {

namespace {

[[noreturn]] void Fail(std::string_view jsonPath) {
  throw JsonAnlysisException(Type::Of<ConfigManagerByJson>().FullName() +
                             "/InitAndAnalysisJson()/Json Analysis Exception ! Parameter jsonPath=" +
                             std::string(jsonPath));
}

}  // namespace

ConfigManagerByJson::ConfigManagerByJson(std::string_view jsonPath) {
  _AppSetting = {};
  InitAndAnalysisJson(jsonPath);
}

KeyValuesInfo ConfigManagerByJson::Parse(const std::string& text, std::string_view jsonPath) {
  // With exceptions switched off, bad JSON gives a discarded value, which is no object and so
  // fails the next test.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) Fail(jsonPath);
  const auto list = document.find("ConfigInfo");
  if (list == document.end() || !list->is_array()) Fail(jsonPath);
  KeyValuesInfo info;
  // Both members must be strings, so a number as Value is refused; extra members are ignored.
  for (const nlohmann::json& node : *list) {
    if (!node.is_object()) Fail(jsonPath);
    const auto key = node.find("Key");
    const auto value = node.find("Value");
    if (key == node.end() || !key->is_string() || value == node.end() || !value->is_string()) Fail(jsonPath);
    info.ConfigInfo.push_back(KeyValuesNode{key->get<std::string>(), value->get<std::string>()});
  }
  return info;
}

void ConfigManagerByJson::InitAndAnalysisJson(std::string_view jsonPath) {
  if (jsonPath.empty()) return;
  const auto text = BuiltInResources::LoadAs<Engine::TextAsset>(jsonPath);
  if (!text) Fail(jsonPath);
  // Collected aside: with keys A, B, A the third emplace finds A taken and throws, and neither
  // earlier pair reaches the shared table.
  std::map<std::string, std::string, std::less<>> settings;
  for (KeyValuesNode& node : Parse(text->Text(), jsonPath).ConfigInfo) {
    if (!settings.emplace(std::move(node.Key), std::move(node.Value)).second) Fail(jsonPath);
  }
  _AppSetting = std::move(settings);
}

}  // namespace Qorvin::CommonUI
