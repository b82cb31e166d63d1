// Cost of a frame over 1,000 objects with a per-frame component, against a plain loop of
// virtual calls over 1,000 heap objects, and heap allocations per steady-state frame (counted
// by replacing the global operator new in this binary; the target is none).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"


namespace {

// Shared by the benchmarks below, so their items per second compare directly, object against
// object.
constexpr int ObjectCount = 1000;

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
// Does the same increment as Counter below, so the gap between the two loops is the engine's own
// cost per object.
struct PlainCounter final : PlainBase {
  int ticks = 0;
  // DoNotOptimize makes the new value count as used; without it the compiler could fold or drop
  // the increments.
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

class Counter final : public Engine::Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

// A component with no per-frame work, which the passes should never visit.
class Idle final : public Engine::Component {};

void BM_BaselineVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < ObjectCount; ++i) objects.push_back(std::make_unique<PlainCounter>());
  for (auto _ : state) {
    for (const auto& o : objects) o->Update();
    // Makes the compiler treat memory as read and changed here, so passes over the objects cannot
    // be merged across iterations.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_BaselineVirtualLoop);

void BM_WorldFrame(benchmark::State& state) {
  Engine::World world;
  // Create is given no world, so the World has to be standing before the first object is made.
  for (int i = 0; i < ObjectCount; ++i) {
    Engine::GameObject& object = Engine::GameObject::Create("o");
    object.AddComponent<Counter>();
    object.AddComponent<Idle>();
  }
  world.RunFrame(1.0f / 60.0f);  // the Start pass
  // Both warm-up frames run before the count is read, so what they allocate stays out of
  // allocs_per_frame.
  world.RunFrame(1.0f / 60.0f);
  const std::size_t before = Bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    world.RunFrame(1.0f / 60.0f);
    ++frames;
  }
  // Counts objects, not components: 1,000 a frame although 2,000 components are attached, to match
  // the plain loop.
  state.SetItemsProcessed(state.iterations() * ObjectCount);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_WorldFrame);

void BM_WorldFrameWithHooks(benchmark::State& state) {
  Engine::World world;
  for (int i = 0; i < ObjectCount; ++i) Engine::GameObject::Create("o").AddComponent<Counter>();
  int hookRuns = 0;
  // Keeps the connections for the whole run. Locals go in reverse order, so these are released
  // before the counter the lambdas refer to, and both before the world.
  std::vector<Engine::Connection> hooks;
  for (std::size_t phase = 0; phase < Engine::FramePhaseCount; ++phase) {
    hooks.push_back(world.AddFrameHook(static_cast<Engine::FramePhase>(phase), [&hookRuns] { ++hookRuns; }));
  }
  world.RunFrame(1.0f / 60.0f);
  const std::size_t before = Bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    world.RunFrame(1.0f / 60.0f);
    ++frames;
  }
  benchmark::DoNotOptimize(hookRuns);
  state.SetItemsProcessed(state.iterations() * ObjectCount);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_WorldFrameWithHooks);

void BM_BaselineRawPointer(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainCounter>> objects;
  for (int i = 0; i < ObjectCount; ++i) objects.push_back(std::make_unique<PlainCounter>());
  std::vector<PlainCounter*> pointers;
  // The loop reads through plain pointers copied out of the owners, which must outlive it;
  // BM_HandleGet does the same read through handles.
  for (const auto& o : objects) pointers.push_back(o.get());
  for (auto _ : state) {
    for (PlainCounter* p : pointers) benchmark::DoNotOptimize(p->ticks);
  }
  state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_BaselineRawPointer);

void BM_HandleGet(benchmark::State& state) {
  Engine::World world;
  std::vector<Engine::Handle<Counter>> handles;
  for (int i = 0; i < ObjectCount; ++i) handles.emplace_back(&Engine::GameObject::Create("o").AddComponent<Counter>());
  for (auto _ : state) {
    // The result of Get is dereferenced without a null check, which holds because nothing destroys
    // an object during the loop.
    for (const auto& h : handles) benchmark::DoNotOptimize(h.Get()->ticks);
  }
  state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_HandleGet);

}  // namespace

BENCHMARK_MAIN();
