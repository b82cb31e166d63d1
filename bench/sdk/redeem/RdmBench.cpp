// One popup decision of the redeem rules and one AES round of a configuration-sized body, each
// next to a baseline in the same run: reading the configuration once for the decision (how many
// decisions one parse costs), a Base64 round of the same bytes for the AES round (what the
// cipher adds to the encoding).
#include "platform/crypto/AesBase64.h"
#include "platform/crypto/Base64.h"
#include "platform/log/Log.h"
#include "sdk/redeem/RdmConfig.h"
#include "sdk/redeem/RdmPopManager.h"

#include <benchmark/benchmark.h>

#include "bench/support/SourceFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::string& ConfigText() { return Bench::SourceFileText("data/services/redeem_config.json"); }

struct Cash : RdmNS::RdmCashSource {
  float GetCash(const std::string&) const override { return 12.5f; }
  float GetRandCash(const std::string&) const override { return 3.0f; }
};

std::shared_ptr<const RdmNS::RdmEnvironment> Environment() {
  return std::make_shared<const RdmNS::RdmEnvironment>(RdmNS::RdmEnvironment{
      [](int min, int) { return min; },  // every rate rule passes
      [](float min, float max) { return (min + max) * 0.5f; },
      [] { return std::chrono::system_clock::now(); },
  });
}

void ConfigParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RdmNS::RdmConfig::Parse(ConfigText()));
}

void PopupDecision(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  const auto config = RdmNS::RdmConfig::Parse(ConfigText());
  const Cash cash;
  RdmNS::RdmPopManager manager(*config, cash, Environment());
  for (auto _ : state) benchmark::DoNotOptimize(manager.CanShow("USD", "LevelPP"));
}

constexpr std::string_view Key = "Kq4mTz8wRb2nLx7P";

void Base64Round(benchmark::State& state) {
  const std::string& text = ConfigText();
  for (auto _ : state) {
    const std::string encoded = Engine::Crypto::Base64Encode(Engine::Crypto::AsBytes(text));
    benchmark::DoNotOptimize(Engine::Crypto::Base64Decode(encoded));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void AesRound(benchmark::State& state) {
  const std::string& text = ConfigText();
  for (auto _ : state) {
    const auto cipher = Engine::Crypto::EncryptToBase64(Key, text);
    benchmark::DoNotOptimize(Engine::Crypto::DecryptFromBase64(Key, cipher.Value()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(ConfigParse);
BENCHMARK(PopupDecision);
BENCHMARK(Base64Round);
BENCHMARK(AesRound);

}  // namespace

BENCHMARK_MAIN();
