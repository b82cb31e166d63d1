// Counts the heap allocations of a benchmark binary: linking this library replaces the global
// operator new with one that counts every call. Read the count before and after the measured
// loop. Thread-safe; each thread counts on its own, so counting adds no contention between
// threads, and the read sums every thread's count (those that ended included).
#pragma once

#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

}  // namespace Bench
