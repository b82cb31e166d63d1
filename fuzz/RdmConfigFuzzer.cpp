// The redeem configuration reader and the rules built from what it reads, on any bytes: a
// configuration is read or refused, its rules are built or refused with RdmRuleError, and every
// popup decision of every configured occasion returns a result.
#include "platform/log/Log.h"
#include "sdk/redeem/ConfigParser.h"
#include "sdk/redeem/RdmConfig.h"
#include "sdk/redeem/RdmPopManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace {

struct FixedCash : RdmNS::RdmCashSource {
  float GetCash(const std::string&) const override { return 150.0f; }
  float GetRandCash(const std::string&) const override { return 20.0f; }
};

std::shared_ptr<const RdmNS::RdmEnvironment> Environment() {
  static const auto environment = std::make_shared<const RdmNS::RdmEnvironment>(RdmNS::RdmEnvironment{
      [](int min, int) { return min + 17; },
      [](float min, float max) { return min + (max - min) * 0.5f; },
      [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)); },
  });
  return environment;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto config = RdmNS::RdmConfig::Parse(text);
  if (!config) return 0;
  const FixedCash cash;
  try {
    RdmNS::RdmPopManager manager(*config, cash, Environment());
    for (const auto& [currency, currencyConfig] : config->currencyMap) {
      for (const auto& rule : currencyConfig.popRules) {
        for (int i = 0; i < 3; ++i) manager.CanShow(currency, rule.eventName.value_or(""));
      }
    }
  } catch (const RdmNS::RdmRuleError&) {
    // A configuration whose rules cannot be built: refused, as the module refuses it.
  }
  Engine::Log::ClearRecent();
  return 0;
}
