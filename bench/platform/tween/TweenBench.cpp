// Cost of stepping 10,000 running tweens in a frame, against a plain loop applying the same ease
// and interpolation to 10,000 floats; the cost of restarting tweens every frame against stepping
// them; and heap allocations per steady-state frame (counted by replacing the global operator new
// in this binary; the target is none).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"


namespace {

constexpr int TweenCount = 10000;
constexpr float Step = 1.0f / 60.0f;

void BM_BaselineEaseLoop(benchmark::State& state) {
  std::vector<float> values(TweenCount, 0.0f);
  std::vector<double> positions(TweenCount, 0.0);
  for (int i = 0; i < TweenCount; ++i) positions[i] = 0.001 * i;
  for (auto _ : state) {
    for (int i = 0; i < TweenCount; ++i) {
      positions[i] += Step;
      const double t = positions[i] - static_cast<double>(static_cast<long long>(positions[i]));
      values[i] = Engine::Mathf::LerpUnclamped(0.0f, 1.0f, Engine::Evaluate(Engine::Ease::OutQuad, static_cast<float>(t)));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_BaselineEaseLoop);

// kind 0: endless yoyo value tweens; kind 1: the same tweens, two per endless sequence.
void BM_TweenFrame(benchmark::State& state) {
  Engine::World world;
  std::vector<float> values(TweenCount, 0.0f);
  const auto make = [&values](int i) {
    float& value = values[i];
    return Engine::Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                             1.0f + 0.0001f * static_cast<float>(i));
  };
  if (state.range(0) == 0) {
    for (int i = 0; i < TweenCount; ++i) make(i).SetLoops(-1, Engine::LoopType::Yoyo);
  } else {
    for (int i = 0; i < TweenCount; i += 2) {
      Engine::Sequence sequence = Engine::Sequence::Create().Append(make(i)).Append(make(i + 1));
      sequence.SetLoops(-1, Engine::LoopType::Yoyo);
    }
  }
  world.RunFrame(Step);
  world.RunFrame(Step);
  // Counted around the frames only, so the harness's own bookkeeping is not included.
  std::size_t frameAllocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::size_t before = Bench::AllocationCount();
    world.RunFrame(Step);
    frameAllocations += Bench::AllocationCount() - before;
    ++frames;
  }
  state.SetItemsProcessed(state.iterations() * TweenCount);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(frameAllocations) / static_cast<double>(frames));
}
BENCHMARK(BM_TweenFrame)->Arg(0)->Arg(1);

// The stage counter's pattern: every frame a short tween of a bound target is killed and a new one
// started (a handle and a member-function pointer in each accessor), next to a frame that only
// steps the same number of running tweens. Once the first tweens are freed, starting another must
// allocate nothing.
void BM_TweenRestartFrame(benchmark::State& state) {
  Engine::World world;
  constexpr int Restarted = 32;
  std::vector<Engine::Handle<Engine::GameObject>> targets;
  for (int i = 0; i < Restarted; ++i) targets.push_back(Engine::GameObject::Create("Digit").Self());
  std::vector<Engine::Tween> running(Restarted);
  const bool restart = state.range(0) != 0;
  const auto start = [&](int i) {
    const auto index = static_cast<std::size_t>(i);
    running[index].Kill();
    running[index] = Engine::Tween::To(targets[index], &Engine::GameObject::LocalRotation,
                                       &Engine::GameObject::SetLocalRotation, 90.0f, 0.2f)
                         .SetEase(Engine::Ease::OutQuad)
                         .SetLoops(restart ? 1 : -1, Engine::LoopType::Yoyo);
  };
  for (int i = 0; i < Restarted; ++i) start(i);
  for (int frame = 0; frame < 4; ++frame) {
    if (restart) {
      for (int i = 0; i < Restarted; ++i) start(i);
    }
    world.RunFrame(Step);
  }
  std::size_t frameAllocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::size_t before = Bench::AllocationCount();
    if (restart) {
      for (int i = 0; i < Restarted; ++i) start(i);
    }
    world.RunFrame(Step);
    frameAllocations += Bench::AllocationCount() - before;
    ++frames;
  }
  const double perFrame = static_cast<double>(frameAllocations) / static_cast<double>(frames);
  state.counters["allocs_per_frame"] = benchmark::Counter(perFrame);
  state.SetLabel(perFrame == 0.0 ? "allocation target 0: ok" : "allocation target 0: FAIL");
}
// Arg 0: the baseline, the tweens only step; 1: each one is killed and started again every frame.
BENCHMARK(BM_TweenRestartFrame)->ArgName("restart")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
