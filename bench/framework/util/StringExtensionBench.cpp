// The per-thread buffer against the usual ways of building the same texts, with heap
// allocations per call counted by a replaced global operator new. Results are longer than the
// small-string buffer so that every made string shows.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include "framework/util/CommonTools.h"
#include "framework/util/StringExtension.h"

namespace {
}


namespace {

const std::string Part1 = "Collect puzzle pieces ";
const std::string Part2 = "of the golden prize ";
const std::string Part3 = "to redeem it today";

template <typename Body>
void CountAllocations(benchmark::State& state, Body&& body) {
  const long long before = Bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(body());
  state.counters["allocs_per_op"] = benchmark::Counter(
      static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void ConcatPlusOperators(benchmark::State& state) {
  CountAllocations(state, [] { return Part1 + Part2 + Part3; });
}
BENCHMARK(ConcatPlusOperators);

void ConcatThroughBuffer(benchmark::State& state) {
  CountAllocations(state, [] { return Qorvin::StringExtension::Concat(Part1, Part2, Part3); });
}
BENCHMARK(ConcatThroughBuffer);

void FormatStringStream(benchmark::State& state) {
  int i = 0;
  CountAllocations(state, [&i] {
    std::ostringstream out;
    out << "Collect " << ++i << " puzzles of " << Part2 << "to redeem";
    return out.str();
  });
}
BENCHMARK(FormatStringStream);

void FormatThroughBuffer(benchmark::State& state) {
  int i = 0;
  CountAllocations(state, [&i] {
    return Qorvin::StringExtension::Format("Collect {0} puzzles of {1}to redeem", ++i, Part2);
  });
}
BENCHMARK(FormatThroughBuffer);

void NumUnit(benchmark::State& state) {
  double money = 1234567;
  CountAllocations(state, [&money] { return Qorvin::CommonTools::NumUnit(money += 17); });
}
BENCHMARK(NumUnit);

}  // namespace

BENCHMARK_MAIN();
