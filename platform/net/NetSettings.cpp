#include "platform/net/NetSettings.h"

#include "platform/net/HttpClient.h"
#include "platform/settings/Settings.h"

#include <string>

namespace Engine::Net {

void RegisterNetSettings(Settings& settings) {
  settings.Register("net.max_response_bytes", SettingType::Int, std::to_string(HttpClient::DefaultMaxResponseBytes),
                    "largest HTTP response body accepted, in bytes");
}

std::size_t MaxResponseBytes(const Settings& settings) {
  const std::int64_t bytes =
      settings.GetInt("net.max_response_bytes", static_cast<std::int64_t>(HttpClient::DefaultMaxResponseBytes));
  return bytes >= 1 ? static_cast<std::size_t>(bytes) : HttpClient::DefaultMaxResponseBytes;
}

}  // namespace Engine::Net
