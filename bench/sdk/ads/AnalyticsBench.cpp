// The analytics pipeline's hot paths, each next to a baseline in the same run: queueing a record
// from four threads at once next to one thread alone (what sharing the queue costs under
// contention), and building and serialising a batch of 100 records next to only making the 100
// records (what the body costs on top). The queueing runs check that no record was lost or
// duplicated and that every index is unique, and fail the run otherwise. They come twice: with
// every record kept until the end (the queue grows by the whole run, so the figure includes the
// fresh memory it takes), and drained in batches of 100 as the sender does, which keeps the
// queue short as it is in the game. Each four-thread run also comes with the former queue, one
// lock around a deque, as a baseline in the same run.
#include "platform/services/StandInDeviceFacts.h"
#include "sdk/ads/ConcurrentQueue.h"
#include "sdk/ads/PlovexAnalytics.h"
#include "sdk/ads/PlovexLogItem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <iterator>
#include <mutex>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using PlovexNS::ConcurrentQueue;
using PlovexNS::PlovexLogItem;
using PlovexNS::PlovexParams;

const PlovexParams& AdParams() {
  static const PlovexParams params{{"mediationType", "standin"}, {"unitId", "standin-reward-1"}, {"adtype", "reward"}};
  return params;
}

// The former queue: every push and pop takes the one shared lock.
template <class T>
class OneLockQueue {
 public:
  bool TryPushBounded(T item, std::size_t limit) {
    std::lock_guard lock(_mutex);
    if (_items.size() >= limit) return false;
    _items.push_back(std::move(item));
    return true;
  }
  std::vector<T> PopUpTo(std::size_t count) {
    std::vector<T> taken;
    std::lock_guard lock(_mutex);
    const auto end = _items.begin() + static_cast<std::ptrdiff_t>(std::min(count, _items.size()));
    std::move(_items.begin(), end, std::back_inserter(taken));
    _items.erase(_items.begin(), end);
    return taken;
  }
  std::size_t Count() const {
    std::lock_guard lock(_mutex);
    return _items.size();
  }

 private:
  mutable std::mutex _mutex;
  std::deque<T> _items;
};

template <class Queue>
std::unique_ptr<Queue> sharedQueue;

// Every queued record is there once, and the indexes are all different.
template <class Queue>
bool CheckQueue(Queue& queue, std::int64_t expected, std::string& problem) {
  std::vector<PlovexLogItem> all = queue.PopUpTo(static_cast<std::size_t>(expected) + 1);
  if (static_cast<std::int64_t>(all.size()) != expected) {
    problem = "queued " + std::to_string(expected) + ", found " + std::to_string(all.size());
    return false;
  }
  std::set<std::string> indexes;
  for (const PlovexLogItem& item : all) {
    for (const auto& [key, value] : item.data) {
      if (key == "logIndex" && !indexes.insert(value).second) {
        problem = "index " + value + " twice";
        return false;
      }
    }
  }
  return true;
}

// Records made and queued by every thread at once. The loop's start and end are barriers for
// all threads, so thread 0 sets up before anyone pushes and checks after everyone stopped.
template <class Queue>
void BM_QueueRecord(benchmark::State& state) {
  if (state.thread_index() == 0) sharedQueue<Queue> = std::make_unique<Queue>();
  for (auto _ : state) {
    const bool queued = sharedQueue<Queue>->TryPushBounded(PlovexLogItem("ad_load", AdParams()), static_cast<std::size_t>(-1));
    benchmark::DoNotOptimize(queued);
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) {
    std::string problem;
    if (!CheckQueue(*sharedQueue<Queue>, static_cast<std::int64_t>(state.iterations()) * state.threads(), problem)) {
      state.SkipWithError(("records lost or duplicated: " + problem).c_str());
    }
    sharedQueue<Queue>.reset();
  }
}

std::int32_t LogIndexOf(const PlovexLogItem& item) {
  for (const auto& [key, value] : item.data) {
    if (key == "logIndex") {
      std::int32_t index = -1;
      std::from_chars(value.data(), value.data() + value.size(), index);
      return index;
    }
  }
  return -1;
}

std::vector<std::vector<std::int32_t>> drainedIndexes;

// Every thread queues records; thread 0 is also the sender: after each 100 of its own it takes
// batches of 100 from the head while there are that many, noting their indexes. After the run
// every queued record was taken exactly once.
template <class Queue>
void BM_QueueRecordDrained(benchmark::State& state) {
  if (state.thread_index() == 0) {
    sharedQueue<Queue> = std::make_unique<Queue>();
    drainedIndexes.assign(static_cast<std::size_t>(state.threads()), {});
  }
  std::vector<std::int32_t>* taken = nullptr;
  std::int64_t pushed = 0;
  for (auto _ : state) {
    if (taken == nullptr) taken = &drainedIndexes[static_cast<std::size_t>(state.thread_index())];
    // Unbounded: a sender thread that is not scheduled for a moment must not turn into lost records.
    const bool queued = sharedQueue<Queue>->TryPushBounded(PlovexLogItem("ad_load", AdParams()), static_cast<std::size_t>(-1));
    benchmark::DoNotOptimize(queued);
    if (state.thread_index() == 0 && ++pushed % 100 == 0) {
      while (sharedQueue<Queue>->Count() >= 100) {
        for (const PlovexLogItem& item : sharedQueue<Queue>->PopUpTo(100)) taken->push_back(LogIndexOf(item));
      }
    }
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) {
    std::vector<std::int32_t> all;
    for (const auto& indexes : drainedIndexes) all.insert(all.end(), indexes.begin(), indexes.end());
    for (const PlovexLogItem& item : sharedQueue<Queue>->PopUpTo(static_cast<std::size_t>(-1))) all.push_back(LogIndexOf(item));
    std::sort(all.begin(), all.end());
    const std::int64_t expected = static_cast<std::int64_t>(state.iterations()) * state.threads();
    if (static_cast<std::int64_t>(all.size()) != expected) {
      state.SkipWithError(("records lost: queued " + std::to_string(expected) + ", taken " + std::to_string(all.size())).c_str());
    } else if (std::adjacent_find(all.begin(), all.end()) != all.end() || all.front() < 0) {
      state.SkipWithError("a record taken twice, or without its index");
    }
    sharedQueue<Queue>.reset();
  }
}

void BM_BuildRecordsOnly(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<PlovexLogItem> records;
    records.reserve(100);
    for (int i = 0; i < 100; ++i) records.emplace_back("ad_show", AdParams());
    benchmark::DoNotOptimize(records.data());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}

void BM_BuildAndSerialiseBatch(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "ads-bench-device";
  const PlovexNS::StaticInfo info(std::string("noteswipe"), "attr", Engine::Services::StandInDeviceFacts({}, folder));
  std::filesystem::remove_all(folder);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<PlovexLogItem> records;
    records.reserve(100);
    for (int i = 0; i < 100; ++i) records.emplace_back("ad_show", AdParams());
    const std::string body = PlovexNS::PlovexAnalytics::BuildBody(records, info);
    bytes = body.size();
    benchmark::DoNotOptimize(body.data());
  }
  state.SetItemsProcessed(state.iterations() * 100);
  state.counters["body_bytes"] = static_cast<double>(bytes);
}

}  // namespace

using LanedQueue = ConcurrentQueue<PlovexLogItem>;
using FormerQueue = OneLockQueue<PlovexLogItem>;
BENCHMARK(BM_QueueRecord<LanedQueue>)->Name("QueueRecord (baseline: threads 1)")->Threads(1)->UseRealTime();
BENCHMARK(BM_QueueRecord<FormerQueue>)->Name("QueueRecord (baseline: one shared lock)")->Threads(4)->UseRealTime();
BENCHMARK(BM_QueueRecord<LanedQueue>)->Name("QueueRecord")->Threads(4)->UseRealTime();
BENCHMARK(BM_QueueRecordDrained<LanedQueue>)->Name("QueueRecordDrained (baseline: threads 1)")->Threads(1)->UseRealTime();
BENCHMARK(BM_QueueRecordDrained<FormerQueue>)->Name("QueueRecordDrained (baseline: one shared lock)")->Threads(4)->UseRealTime();
BENCHMARK(BM_QueueRecordDrained<LanedQueue>)->Name("QueueRecordDrained")->Threads(4)->UseRealTime();
BENCHMARK(BM_BuildRecordsOnly)->Name("Batch100/records only (baseline)");
BENCHMARK(BM_BuildAndSerialiseBatch)->Name("Batch100/build and serialise");

BENCHMARK_MAIN();
