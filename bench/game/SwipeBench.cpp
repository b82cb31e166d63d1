// The swipe loop's cost on the real game scene: one accepted tap (press and release frames:
// event, pools, views, record) and one frame of auto swipe, each with the record saved as it is
// now (the file written at most once per frame) and as every save writing the file at once.
// Counters: heap allocations and file writes per swipe once the pools are warm.
#include "GameBenchWorld.h"
#include "PoolWarmth.h"

#include "game/core/DataManager.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/UIScript.h"

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <string>

namespace {

constexpr float Step = GameBenchWorld::Step;

// The game scene ready for swiping, its record saved as it is now or, with `writeAtOnce`, at
// every change.
class BenchGame : public GameBenchWorld {
 public:
  explicit BenchGame(bool writeAtOnce) : GameBenchWorld("noteswipe-swipe-bench") {
    DataManager::Instance().SetWriteAtOnce(writeAtOnce);
  }
  // Kept out of line so a profile or an instruction count can name one tap.
  [[gnu::noinline]] void Tap() {
    std::string error;
    Engine::UIScript::PointerAtTarget("RealMoney", false, error);
    world.RunFrame(Step);
    Engine::UIScript::PointerAtTarget("RealMoney", true, error);
    world.RunFrame(Step);
  }
};

// The steady-state target is no heap allocation at all: the verdict goes into the run's label.
void AllocationTarget(benchmark::State& state, double perUnit) {
  state.SetLabel(perUnit == 0.0 ? "allocation target 0: ok" : "allocation target 0: FAIL");
}

void Report(benchmark::State& state, std::uint64_t swipes, std::uint64_t allocs, std::uint64_t writes) {
  const double n = swipes == 0 ? 1.0 : static_cast<double>(swipes);
  state.counters["swipes"] = static_cast<double>(swipes);
  state.counters["allocs_per_swipe"] = static_cast<double>(allocs) / n;
  state.counters["file_writes_per_swipe"] = static_cast<double>(writes) / n;
  // Saving at once is the contrast, not a configuration held to the target.
  if (state.range(0) == 0) AllocationTarget(state, static_cast<double>(allocs) / n);
}

int MoneySum() { return DataManager::Instance().playerInfo.moneySum; }

// The canvas walks made from here on: full ones (every active object), ones that kept part of a
// canvas, and the objects either laid out.
struct WalkTally {
  std::uint64_t full = Engine::CanvasWalkCount();
  std::uint64_t partial = Engine::CanvasPartialWalkCount();
  std::uint64_t objects = Engine::CanvasObjectWalkCount();

  void Report(benchmark::State& state, const std::string& unit, std::uint64_t units) const {
    const double n = units == 0 ? 1.0 : static_cast<double>(units);
    state.counters["canvas_walks_per_" + unit] = static_cast<double>(Engine::CanvasWalkCount() - full) / n;
    state.counters["partial_walks_per_" + unit] = static_cast<double>(Engine::CanvasPartialWalkCount() - partial) / n;
    state.counters["objects_walked_per_" + unit] = static_cast<double>(Engine::CanvasObjectWalkCount() - objects) / n;
  }
};

void BM_AcceptedTap(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  BenchGame game(state.range(0) != 0);
  if (!game.Playable()) {
    state.SkipWithError("the game scene did not become playable");
    return;
  }
  WarmNotePools();
  // Warm the pools (notes live 0.5 s, waves 2 s) and the tween blocks: the most tweens alive at
  // once (digit scrolls of a stage change over floating texts and waves) come only after
  // thousands of taps, and each new most takes one block from the heap.
  for (int i = 0; i < 12000; ++i) game.Tap();
  const int moneyBefore = MoneySum();
  const std::uint64_t writesBefore = DataManager::Instance().FileWrites();
  const std::uint64_t allocsBefore = Bench::AllocationCount();
  const WalkTally walks;
  std::uint64_t taps = 0;
  for (auto _ : state) {
    game.Tap();
    ++taps;
  }
  const std::uint64_t allocs = Bench::AllocationCount() - allocsBefore;
  // Walks lay out and hit-test canvases: most of a tap's time before they kept what was clean.
  walks.Report(state, "swipe", taps);
  const std::uint64_t writes = DataManager::Instance().FileWrites() - writesBefore;
  if (MoneySum() <= moneyBefore && state.iterations() > 0) state.SkipWithError("taps did not swipe");
  Report(state, taps, allocs, writes);
  Engine::Log::SetStderr(true);
}
BENCHMARK(BM_AcceptedTap)->ArgName("write_at_once")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The record's file write alone (the share of a swipe that is the save).
void BM_RecordWrite(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  BenchGame game(false);
  DataManager& data = DataManager::Instance();
  PlayerInfo info = data.playerInfo;
  const std::uint64_t allocsBefore = Bench::AllocationCount();
  std::uint64_t writes = 0;
  for (auto _ : state) {
    ++info.moneySum;
    data.SavePlayerInfo(info);
    data.Flush();
    ++writes;
  }
  state.counters["allocs_per_write"] =
      static_cast<double>(Bench::AllocationCount() - allocsBefore) / static_cast<double>(writes == 0 ? 1 : writes);
  Engine::Log::SetStderr(true);
}
BENCHMARK(BM_RecordWrite)->Unit(benchmark::kMicrosecond);

// The baseline: a frame of the same scene with no input and no prop running.
void BM_IdleFrame(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  BenchGame game(false);
  if (!game.Playable()) {
    state.SkipWithError("the game scene did not become playable");
    return;
  }
  for (int i = 0; i < 120; ++i) game.world.RunFrame(Step);
  const std::uint64_t allocsBefore = Bench::AllocationCount();
  const WalkTally walks;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    game.world.RunFrame(Step);
    ++frames;
  }
  // Read before the counters are filled: adding a counter allocates.
  const std::uint64_t allocs = Bench::AllocationCount() - allocsBefore;
  walks.Report(state, "frame", frames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames == 0 ? 1 : frames);
  AllocationTarget(state, state.counters["allocs_per_frame"]);
  Engine::Log::SetStderr(true);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_AutoSwipeFrame(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  BenchGame game(state.range(0) != 0);
  if (!game.Playable()) {
    state.SkipWithError("the game scene did not become playable");
    return;
  }
  WarmNotePools();
  // As the tap's warm-up, about 12,000 swipes: until the most tweens alive at once has been seen.
  for (int i = 0; i < 18000; ++i) {
    game.KeepAutoSwipeOn();
    game.world.RunFrame(Step);
  }
  const int moneyBefore = MoneySum();
  const std::uint64_t writesBefore = DataManager::Instance().FileWrites();
  const std::uint64_t allocsBefore = Bench::AllocationCount();
  const WalkTally walks;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    game.KeepAutoSwipeOn();
    game.world.RunFrame(Step);
    ++frames;
  }
  const std::uint64_t allocs = Bench::AllocationCount() - allocsBefore;
  walks.Report(state, "frame", frames);
  const std::uint64_t writes = DataManager::Instance().FileWrites() - writesBefore;
  const auto swipes = static_cast<std::uint64_t>(MoneySum() - moneyBefore);  // level 1: one per swipe
  if (swipes == 0 && state.iterations() > 60) state.SkipWithError("auto swipe made no swipe");
  Report(state, swipes, allocs, writes);
  Engine::Log::SetStderr(true);
}
BENCHMARK(BM_AutoSwipeFrame)->ArgName("write_at_once")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
