// The SDK JSON reader and writer on the stand-in's default configuration, next to nlohmann/json
// on the same text in the same run: the nlohmann figures are the baseline of the ratio.
#include "sdk/json/Json.h"

#include <benchmark/benchmark.h>

#include "bench/support/SourceFile.h"
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::string& ConfigText() { return Bench::SourceFileText("data/services/redeem_config.json"); }

void SdkRead(benchmark::State& state) {
  const std::string& text = ConfigText();
  for (auto _ : state) benchmark::DoNotOptimize(RdmNS::Json::Deserialize(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void NlohmannRead(benchmark::State& state) {
  const std::string& text = ConfigText();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void SdkWrite(benchmark::State& state) {
  const RdmNS::JsonValue tree = RdmNS::Json::Deserialize(ConfigText());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = RdmNS::Json::Serialize(tree);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void NlohmannWrite(benchmark::State& state) {
  const auto tree = nlohmann::ordered_json::parse(ConfigText());
  std::size_t bytes = 0;
  for (auto _ : state) {
    // ensure_ascii, as the SDK writer escapes everything outside printable ASCII.
    const std::string text = tree.dump(-1, ' ', true);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

BENCHMARK(NlohmannRead);
BENCHMARK(SdkRead);
BENCHMARK(NlohmannWrite);
BENCHMARK(SdkWrite);

}  // namespace

BENCHMARK_MAIN();
