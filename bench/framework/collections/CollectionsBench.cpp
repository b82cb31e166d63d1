// Steady-state adds and removes of the recycling containers next to std::list, with heap
// allocations per operation counted by a replaced global operator new.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <list>
#include <new>

#include "framework/collections/QorvinLinkedList.h"
#include "framework/collections/QorvinMultiDictionary.h"

namespace {
}


namespace {

constexpr int Depth = 64;

// Runs `body` once per iteration and reports the heap allocations per iteration. The first count
// is read after the caller has filled its container, so the fill is left out; 500 allocations over
// 1000 iterations show as 0.5.
template <typename Body>
void CountAllocations(benchmark::State& state, Body&& body) {
  const long long before = Bench::AllocationCount();
  for (auto _ : state) body();
  state.counters["allocs_per_op"] = benchmark::Counter(
      static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void StdListAddRemove(benchmark::State& state) {
  std::list<int> list;
  for (int i = 0; i < Depth; ++i) list.push_back(i);
  int v = 0;
  // One add and one remove per iteration keep the length at `Depth`.
  CountAllocations(state, [&] {
    list.push_back(++v);
    list.pop_front();
    benchmark::DoNotOptimize(list.back());
  });
}
BENCHMARK(StdListAddRemove);

void QorvinLinkedListAddRemove(benchmark::State& state) {
  Qorvin::DataStruct::QorvinLinkedList<int> list;
  for (int i = 0; i < Depth; ++i) list.AddLast(i);
  int v = 0;
  CountAllocations(state, [&] {
    list.AddLast(++v);
    list.RemoveFirst();
    benchmark::DoNotOptimize(list.Last()->Value());
  });
}
BENCHMARK(QorvinLinkedListAddRemove);

void QorvinMultiDictionaryAddRemove(benchmark::State& state) {
  Qorvin::DataStruct::QorvinMultiDictionary<int, int> dict;
  for (int key = 0; key < 8; ++key) {
    // Eight values under each of eight keys make the same 64 entries as the lists hold.
    for (int i = 0; i < Depth / 8; ++i) dict.Add(key, i);
  }
  int v = 1000;
  CountAllocations(state, [&] {
    // The key comes from `v` before it is raised: 1000 & 7 is 0, then 1001 & 7 is 1, so the keys
    // take turns. The added values start at 1001, clear of the filled 0 to 7, so the removal takes
    // out the pair just added.
    const int key = v & 7;
    dict.Add(key, ++v);
    dict.Remove(key, v);
    benchmark::DoNotOptimize(dict.Count());
  });
}
BENCHMARK(QorvinMultiDictionaryAddRemove);

}  // namespace

BENCHMARK_MAIN();
