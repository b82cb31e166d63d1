/*
 * Flattens a JSON object text into an ordered list of keys with optional text values.
 */
#include "platform/services/AttributionService.h"

#include <nlohmann/json.hpp>

namespace Engine::Services {

ConversionData AttributionService::ParseConversionData(const std::string& text) {
  ConversionData data;
  // The false argument turns parse exceptions off: malformed text gives a discarded value, which
  // the is_object() check below rejects.
  const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!parsed.is_object()) return data;
  for (const auto& [key, value] : parsed.items()) {
    if (value.is_null()) {
      data.emplace_back(key, std::nullopt);
    } else if (value.is_string()) {
      data.emplace_back(key, value.get<std::string>());
    } else {
      data.emplace_back(key, value.dump());
    }
  }
  return data;
}

}  // namespace Engine::Services
