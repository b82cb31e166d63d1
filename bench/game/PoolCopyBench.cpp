// A note copy made past its pool's limit and destroyed again, as when more notes are out than
// their pool keeps: once a copy has been destroyed before, the next one's objects, components,
// lists and clips come from the blocks it gave back. Counters: heap allocations per copy made
// and destroyed once warm, next to the first such copy of the run (the baseline); the label says
// ok/FAIL against the target of none.
#include "GameBenchWorld.h"
#include "PoolWarmth.h"

#include "game/core/GameAssetsConfig.h"
#include "game/core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <string>
#include <vector>

namespace {

// Spawns one more copy than the warm pool keeps and gives them all back: the last one finds the
// pool full and is destroyed at the end of the frame that follows.
class PastLimitCycle {
 public:
  explicit PastLimitCycle(GameBenchWorld& game)
      : _game(game), _name(std::string(GameAssetsConfig::DrawoutMoneyPath) + "0") {
    _out.reserve(GameAssetsConfig::DrawoutMoneyPoolLimit + 1);
  }
  void Run() {
    Qorvin::ObjectPoolManager& pools = *GameManager::objectPool;
    for (int i = 0; i <= GameAssetsConfig::DrawoutMoneyPoolLimit; ++i) {
      if (Engine::GameObject* copy = pools.Spawn(_name)) _out.emplace_back(copy);
    }
    for (const auto& copy : _out) pools.Despawn(_name, copy);
    _out.clear();
    _game.world.RunFrame(GameBenchWorld::Step);
  }

 private:
  GameBenchWorld& _game;
  const std::string _name;
  std::vector<Engine::Handle<Engine::GameObject>> _out;
};

void BM_PoolCopyPastLimit(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  GameBenchWorld game("noteswipe-pool-copy-bench");
  if (!game.Playable()) {
    state.SkipWithError("the game scene did not become playable");
    return;
  }
  WarmNotePools();
  PastLimitCycle cycle(game);
  const std::uint64_t coldBefore = Bench::AllocationCount();
  cycle.Run();
  const std::uint64_t cold = Bench::AllocationCount() - coldBefore;
  for (int i = 0; i < 3; ++i) cycle.Run();
  const std::size_t objectsBefore = game.world.ObjectCount();
  const std::uint64_t allocsBefore = Bench::AllocationCount();
  std::uint64_t copies = 0;
  for (auto _ : state) {
    cycle.Run();
    ++copies;
  }
  const double perCopy =
      static_cast<double>(Bench::AllocationCount() - allocsBefore) / static_cast<double>(copies == 0 ? 1 : copies);
  if (game.world.ObjectCount() != objectsBefore) state.SkipWithError("copies past the limit were not destroyed");
  state.counters["allocs_per_copy"] = perCopy;
  state.counters["first_copy_allocs"] = static_cast<double>(cold);
  state.SetLabel(perCopy == 0.0 ? "allocation target 0: ok" : "allocation target 0: FAIL");
  Engine::Log::SetStderr(true);
}
BENCHMARK(BM_PoolCopyPastLimit)->Unit(benchmark::kMicrosecond);

}  // namespace
