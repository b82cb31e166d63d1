// The framework's hot paths against baselines measured in the same run: a swipe event thrown with
// its pooled argument and one handler, its argument class final or open for subclasses as the
// game's are (next to a virtual call the compiler can see through and one it cannot; the throw is
// held to 3x the latter), an object-pool spawn and despawn, and one frame of the framework entry
// with the game's five modules (next to an empty frame). Heap allocations per call in steady state are counted by replacing the global operator
// new in this binary; the target is none.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "framework/assets/AssetManager.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/events/EventManager.h"
#include "framework/events/ReferencePool.h"
#include "framework/fsm/FsmManager.h"
#include "framework/fsm/ProcedureManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"


namespace {

using namespace Qorvin;

void ReportAllocations(benchmark::State& state, std::size_t before, const char* name) {
  state.counters[name] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                            static_cast<double>(state.iterations()));
}

// The swipe loop's argument (a few fields, cleared for reuse) in a class left open for
// subclasses: the dispatch then checks the object's class before calling its members directly.
class OpenSwipeArgs : public GlobalEventArgs {
 public:
  int Id() const override { return static_cast<int>(GlobalEventConfig::DrawoutMoney); }
  void ClearRef() override {
    multiple = 0;
    isAuto = false;
  }
  int multiple = 0;
  bool isAuto = false;
};

// The same argument in a final class, as the game's are: no class check.
class SwipeArgs final : public OpenSwipeArgs {};

template <class Args>
struct HudController {
  long long moneySum = 0;
  void OnDrawoutMoney(const void*, GlobalEventArgs& e) { moneySum += static_cast<Args&>(e).multiple; }
};

struct PlainHandlerBase {
  virtual ~PlainHandlerBase() = default;
  virtual void Handle(const void* sender, SwipeArgs& e) = 0;
};
struct PlainHandler final : PlainHandlerBase {
  long long moneySum = 0;
  void Handle(const void*, SwipeArgs& e) override { moneySum += e.multiple; }
};
// A second override, so that no single target can be guessed for the indirect call.
struct RefundHandler final : PlainHandlerBase {
  long long moneySum = 0;
  void Handle(const void*, SwipeArgs& e) override { moneySum -= e.multiple; }
};

void BM_PlainVirtualCall(benchmark::State& state) {
  std::unique_ptr<PlainHandlerBase> handler = std::make_unique<PlainHandler>();
  SwipeArgs args;
  for (auto _ : state) {
    args.multiple = 10;
    handler->Handle(&args, args);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainVirtualCall);

// The honest baseline for a throw: the receiver is hidden from the optimiser on every iteration,
// so each call goes through the vtable as a dispatch to an unknown handler does.
void BM_IndirectVirtualCall(benchmark::State& state) {
  PlainHandler plain;
  RefundHandler refund;
  PlainHandlerBase* handler = state.range(0) == 0 ? static_cast<PlainHandlerBase*>(&plain) : &refund;
  SwipeArgs args;
  for (auto _ : state) {
    benchmark::DoNotOptimize(handler);
    args.multiple = 10;
    handler->Handle(&args, args);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(plain.moneySum + refund.moneySum);
}
BENCHMARK(BM_IndirectVirtualCall)->Arg(0);

template <class Args>
void ThrowSwipeEvents(benchmark::State& state) {
  EventManager events;
  events.InitModule();
  HudController<Args> hud;
  events.Subscribe(GlobalEventConfig::DrawoutMoney, GlobalEventHandler::Bind<&HudController<Args>::OnDrawoutMoney>(hud));
  for (int i = 0; i < 16; ++i) {
    auto e = ReferencePool::Acquire<Args>();
    events.Throw(nullptr, std::move(e));
  }
  const std::size_t before = Bench::AllocationCount();
  for (auto _ : state) {
    auto e = ReferencePool::Acquire<Args>();
    e->multiple = 10;
    events.Throw(&hud, std::move(e));
  }
  ReportAllocations(state, before, "allocs_per_throw");
  benchmark::DoNotOptimize(hud.moneySum);
  events.ShutDownModule();
  ReferencePool::ClearAll();
}

void BM_ThrowSwipeEvent(benchmark::State& state) { ThrowSwipeEvents<SwipeArgs>(state); }
BENCHMARK(BM_ThrowSwipeEvent);

void BM_ThrowSwipeEventOpenClass(benchmark::State& state) { ThrowSwipeEvents<OpenSwipeArgs>(state); }
BENCHMARK(BM_ThrowSwipeEventOpenClass);

std::shared_ptr<const Engine::TemplateAsset> NoteTemplate(int children) {
  Engine::TemplateData data;
  data.root.name = "DrawoutMoney_1";
  for (int i = 0; i < children; ++i) {
    Engine::ObjectData band;
    band.name = "Band";
    data.root.children.push_back(band);
  }
  return std::make_shared<Engine::TemplateAsset>("DrawoutMoney_1", std::move(data));
}

void BM_PoolSpawnDespawn(benchmark::State& state) {
  Engine::World world;
  ObjectPoolManager& pools = FrameworkEntry::Instance().GetManager<ObjectPoolManager>();
  int spawned = 0;
  pools.RegisterSpawnPool("Money/DrawoutMoney_1", NoteTemplate(static_cast<int>(state.range(0))), [&](Engine::GameObject&) { ++spawned; }, {}, 20);
  pools.Despawn("Money/DrawoutMoney_1", pools.Spawn("Money/DrawoutMoney_1"));
  const std::string name = "Money/DrawoutMoney_1";
  const std::size_t before = Bench::AllocationCount();
  for (auto _ : state) {
    Engine::GameObject* note = pools.Spawn(name);
    pools.Despawn(name, note);
  }
  ReportAllocations(state, before, "allocs_per_spawn_despawn");
  benchmark::DoNotOptimize(spawned);
}
// Arg: children of the template (activation walks them).
BENCHMARK(BM_PoolSpawnDespawn)->Arg(0)->Arg(1);

class IdleProcedure final : public ProcedureBase {
 public:
  void OnUpdate(IFsm<IProcedureManager>* fsm, float, float) override { benchmark::DoNotOptimize(fsm); }
};

void BM_EmptyWorldFrame(benchmark::State& state) {
  Engine::World world;
  world.RunFrame(1.0f / 60.0f);
  const std::size_t before = Bench::AllocationCount();
  for (auto _ : state) world.RunFrame(1.0f / 60.0f);
  ReportAllocations(state, before, "allocs_per_frame");
}
BENCHMARK(BM_EmptyWorldFrame);

void BM_EntryFrameFiveManagers(benchmark::State& state) {
  Engine::World world;
  FrameworkEntry& entry = FrameworkEntry::Instance();
  // The bootstrap's order of requests.
  entry.GetManager<EventManager>();
  entry.GetManager<AssetManager>();
  ProcedureManager& procedures = entry.GetManager<ProcedureManager>();
  FsmManager& fsms = entry.GetManager<FsmManager>();
  entry.GetManager<ObjectPoolManager>();
  procedures.Initialize(&fsms, {std::make_unique<IdleProcedure>()});
  procedures.StartProcedure<IdleProcedure>();
  for (int i = 0; i < 3; ++i) world.RunFrame(1.0f / 60.0f);
  const std::size_t before = Bench::AllocationCount();
  for (auto _ : state) world.RunFrame(1.0f / 60.0f);
  ReportAllocations(state, before, "allocs_per_frame");
}
BENCHMARK(BM_EntryFrameFiveManagers);

}  // namespace

// Keeps each run's time and counters, so the targets can be judged against this run's baselines.
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions the median speaks for the run; otherwise the single run does.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!median && (run.run_type != Run::RT_Iteration || _fromMedian.contains(run.run_name.str()))) continue;
      if (median) _fromMedian.insert(run.run_name.str());
      _times[run.run_name.str()] = run.GetAdjustedRealTime();
      for (const auto& [name, counter] : run.counters) _counters[run.run_name.str() + ":" + name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto callTime = _times.find("BM_IndirectVirtualCall/0");
    const std::pair<const char*, const char*> throws[] = {
        {"BM_ThrowSwipeEvent", "event throw"},
        {"BM_ThrowSwipeEventOpenClass", "event throw, argument class open for subclasses"},
    };
    for (const auto& [run, figure] : throws) {
      const auto throwTime = _times.find(run);
      if (throwTime == _times.end() || callTime == _times.end() || callTime->second <= 0) continue;
      const double ratio = throwTime->second / callTime->second;
      std::printf("%s / indirect virtual call: %.2fx (target <= 3x: %s)\n", figure, ratio, ratio <= 3.0 ? "ok" : "FAIL");
    }
    for (const auto& [name, value] : _counters) {
      if (name.find(":allocs_per_") == std::string::npos) continue;
      std::printf("%s = %.3g (target 0: %s)\n", name.c_str(), value, value == 0.0 ? "ok" : "FAIL");
    }
  }

 private:
  std::map<std::string, double> _times;
  std::map<std::string, double> _counters;
  std::set<std::string> _fromMedian;
};

int main(int argc, char** argv) {
  Engine::Log::SetStderr(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TargetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
