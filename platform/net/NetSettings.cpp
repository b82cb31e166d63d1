#include "platform/net/NetSettings.h"

#include "platform/net/HttpClient.h"
#include "platform/settings/Settings.h"

#include <string>

namespace Engine::Net {
namespace {

constexpr double MaxBytesLimit = 1024.0 * 1024 * 1024;

}  // namespace

void RegisterNetSettings(Settings& settings) {
  settings.Register("net.max_response_bytes", SettingType::Int, std::to_string(HttpClient::DefaultMaxResponseBytes),
                    "largest HTTP response body accepted, in bytes", {.min = 1, .max = MaxBytesLimit});
}

std::size_t MaxResponseBytes(const Settings& settings) {
  // The registered range keeps the value from 1 byte to 1 GiB; the check is for settings that
  // never registered the name.
  const std::int64_t bytes =
      settings.GetInt("net.max_response_bytes", static_cast<std::int64_t>(HttpClient::DefaultMaxResponseBytes));
  return bytes >= 1 && bytes <= static_cast<std::int64_t>(MaxBytesLimit) ? static_cast<std::size_t>(bytes)
                                                                          : HttpClient::DefaultMaxResponseBytes;
}

}  // namespace Engine::Net
