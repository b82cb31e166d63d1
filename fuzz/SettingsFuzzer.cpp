// The settings file reader on any text: malformed lines are reported and skipped, never a
// throw; reading the same text again gives the same values; every typed getter answers for
// every name read (a bad value falls back to the default); the listing and the check of the
// values complete, and a secret's value never shows in the listing.
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace {

void RegisterSome(Engine::Settings& settings) {
  settings.Register("redeem.url", Engine::SettingType::Text, "", "redeem service base address");
  settings.Register("redeem.key", Engine::SettingType::Text, "Kq4mTz8wRb2nLx7P", "AES key");
  settings.Register("redeem.get_timeout", Engine::SettingType::Float, "5", "", {.min = 0.1, .max = 600});
  settings.Register("net.max_response_bytes", Engine::SettingType::Int, "8388608", "", {.min = 1, .max = 1073741824});
  settings.Register("window.vsync", Engine::SettingType::Bool, "true");
}

std::map<std::string, std::string> Values(const Engine::Settings& settings) {
  std::map<std::string, std::string> values;
  for (const auto& info : settings.List()) values[info.name] = settings.GetString(info.name);
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Engine::Settings settings;
  RegisterSome(settings);
  const auto first = settings.LoadText(text, "fuzz");
  const auto values = Values(settings);
  const auto again = settings.LoadText(text, "fuzz");
  if (again.errors.size() != first.errors.size() || Values(settings) != values) std::abort();
  for (const auto& [name, value] : values) {
    if (!Engine::Settings::IsValidName(name)) std::abort();
    settings.GetInt(name, 1);
    settings.GetFloat(name, 1.0);
    settings.GetBool(name, true);
  }
  settings.Validate();
  settings.Describe();
  for (const auto& info : settings.List()) {
    const auto value = settings.Find(info.name);
    if (!Engine::Settings::IsSecret(info.name) || !value) continue;
    // A value made only of the mask's own letters may show by chance.
    const bool couldBeMask = value->find_first_not_of("(secret, 0123456789charts)") == std::string::npos;
    if (!couldBeMask && info.displayValue.find(*value) != std::string::npos) std::abort();
  }
  Engine::Log::ClearRecent();
  return 0;
}
