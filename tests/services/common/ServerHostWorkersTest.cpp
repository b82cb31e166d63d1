/*
 * Exercises a pool that adds workers on demand up to a ceiling, lets idle ones end after a set
 * time and runs its queue empty on shutdown. Jobs block inside a Gate, so the test can wait until
 * a known number of them is running, read the pool's counts and then let them go. An idle time of
 * ten minutes keeps workers from ending during a test; the idle test uses 20 ms instead.
 */
#include "services/common/ServerHostWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Services {
namespace {

using namespace std::chrono_literals;

// Jobs that hold their worker until the gate opens; a bounded wait keeps a fault from hanging.
class Gate {
 public:
  // Counts itself in before it waits, so WaitInside sees jobs that are still held. Nothing lowers
  // _inside again.
  void Enter() {
    std::unique_lock lock(_mutex);
    ++_inside;
    _changed.notify_all();
    _changed.wait_for(lock, 20s, [this] { return _open; });
  }
  bool WaitInside(int count) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, 20s, [&] { return _inside >= count; });
  }
  void Open() {
    std::lock_guard lock(_mutex);
    _open = true;
    _changed.notify_all();
  }
  int Inside() {
    std::lock_guard lock(_mutex);
    return _inside;
  }

 private:
  std::mutex _mutex;
  // Jobs and the test wait here for different conditions, hence notify_all on each change.
  std::condition_variable _changed;
  int _inside = 0;
  bool _open = false;
};

bool EventuallyNoWorkers(const ServerHostWorkers& workers) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (workers.Workers() != 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

TEST(ServerHostWorkersTest, StartsAWorkerPerBusyJobUpToTheCeilingAndQueuesTheRest) {
  ServerHostWorkers workers(3, 10min);
  EXPECT_EQ(workers.Workers(), 0u);
  Gate gate;
  std::atomic<int> done{0};
  for (int i = 0; i < 5; ++i) {
    workers.enqueue([&] {
      gate.Enter();
      ++done;
    });
  }
  // Without this wait the counts could be read before the workers have picked up their jobs.
  ASSERT_TRUE(gate.WaitInside(3));
  EXPECT_EQ(workers.Workers(), 3u);
  EXPECT_EQ(gate.Inside(), 3);  // the other two wait for a free worker
  gate.Open();
  // The gate must be open by now, since shutdown waits for the held jobs as well as the two queued
  // ones.
  workers.shutdown();
  EXPECT_EQ(done.load(), 5);
  EXPECT_EQ(workers.Workers(), 0u);
}

TEST(ServerHostWorkersTest, AWaitingWorkerTakesTheNextJobInsteadOfANewOne) {
  ServerHostWorkers workers(8, 10min);
  for (int round = 0; round < 20; ++round) {
    std::atomic<bool> ran{false};
    workers.enqueue([&] { ran = true; });
    // Back to waiting before the next job comes.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // ran is set inside the job, before its worker is idle again. A job queued in that gap could
    // start a second worker and break the count of 1 below.
    while ((!ran || workers.Idle() == 0) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(ran) << "round " << round;
  }
  // One job at a time: the first worker served them all.
  EXPECT_EQ(workers.Workers(), 1u);
}

TEST(ServerHostWorkersTest, IdleWorkersEndAndNewJobsStartThemAgain) {
  ServerHostWorkers workers(4, 20ms);
  for (int round = 0; round < 3; ++round) {
    // An opened gate stays open, so each round needs a new one.
    Gate gate;
    for (int i = 0; i < 4; ++i) workers.enqueue([&] { gate.Enter(); });
    ASSERT_TRUE(gate.WaitInside(4)) << "round " << round;
    EXPECT_EQ(workers.Workers(), 4u);
    gate.Open();
    EXPECT_TRUE(EventuallyNoWorkers(workers)) << "round " << round << ": " << workers.Workers() << " left";
  }
}

TEST(ServerHostWorkersTest, ShutdownRunsWhatIsQueuedAndDropsWhatComesAfter) {
  std::atomic<int> done{0};
  {
    ServerHostWorkers workers(1, 10min);
    for (int i = 0; i < 10; ++i) workers.enqueue([&] { std::this_thread::sleep_for(1ms), ++done; });
    workers.shutdown();
    EXPECT_EQ(done.load(), 10);
    workers.enqueue([&] { ++done; });
    EXPECT_EQ(workers.Workers(), 0u);
  }
  // Checked again after the destructor: a late job that had been kept and run there would make
  // this 11.
  EXPECT_EQ(done.load(), 10);
}

}  // namespace
}  // namespace Services
