#include "sdk/ads/ConcurrentQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace PlovexNS {
namespace {

using Item = std::pair<int, int>;  // producer, its own sequence number

constexpr int Producers = 4;

// Four producers push at once while one consumer pops in batches: what comes out is each
// producer's items in its own order, every accepted item once, and never more than the bound.
struct QueueRun {
  std::vector<Item> popped;
  int accepted = 0;
};

QueueRun PushFromFourThreads(int perProducer, std::size_t limit) {
  ConcurrentQueue<Item> queue;
  std::atomic<int> accepted{0};
  std::atomic<int> running{Producers};
  std::atomic<bool> overBound{false};
  QueueRun run;
  std::vector<std::thread> producers;
  for (int p = 0; p < Producers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < perProducer; ++i) accepted += queue.TryPushBounded(Item{p, i}, limit) ? 1 : 0;
      --running;
    });
  }
  // Pops only while producers run, so a bound below the total is reached and refuses pushes.
  const bool popWhileRunning = limit >= static_cast<std::size_t>(Producers * perProducer);
  while (running > 0) {
    if (queue.Count() > limit) overBound = true;
    if (popWhileRunning) {
      for (Item& item : queue.PopUpTo(7)) run.popped.push_back(item);
    }
  }
  for (std::thread& producer : producers) producer.join();
  for (Item& item : queue.PopUpTo(static_cast<std::size_t>(-1))) run.popped.push_back(item);
  EXPECT_FALSE(overBound);
  EXPECT_EQ(queue.Count(), 0u);
  run.accepted = accepted;
  return run;
}

TEST(ConcurrentQueueTest, ManyProducersLoseNothingAndKeepEachOnesOrder) {
  const QueueRun run = PushFromFourThreads(20000, static_cast<std::size_t>(-1));
  ASSERT_EQ(run.accepted, Producers * 20000);
  ASSERT_EQ(run.popped.size(), static_cast<std::size_t>(Producers * 20000));
  std::vector<int> next(Producers, 0);
  for (const auto& [producer, sequence] : run.popped) {
    ASSERT_EQ(sequence, next[static_cast<std::size_t>(producer)]) << "producer " << producer;
    ++next[static_cast<std::size_t>(producer)];
  }
}

TEST(ConcurrentQueueTest, TheBoundHoldsUnderContention) {
  for (const std::size_t limit : {std::size_t{1}, std::size_t{999}, std::size_t{5000}}) {
    const QueueRun run = PushFromFourThreads(5000, limit);
    EXPECT_EQ(run.accepted, static_cast<int>(limit)) << "limit " << limit;
    EXPECT_EQ(run.popped.size(), limit);
  }
}

TEST(ConcurrentQueueTest, PopUpToTakesTheOldestFirst) {
  ConcurrentQueue<int> queue;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(queue.TryPushBounded(i, 10));
  EXPECT_EQ(queue.PopUpTo(2), (std::vector<int>{0, 1}));
  EXPECT_EQ(queue.PopUpTo(0), std::vector<int>{});
  EXPECT_EQ(queue.PopUpTo(10), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(queue.PopUpTo(1), std::vector<int>{});
}

// Pushes and pops interleaved so the storage wraps around and then grows while wrapped: the
// items still come out in push order.
TEST(ConcurrentQueueTest, OrderSurvivesWrappingAndGrowing) {
  ConcurrentQueue<int> queue;
  int next = 0;
  int expected = 0;
  for (const auto& [pushes, pops] : std::vector<std::pair<int, std::size_t>>{{50, 30}, {40, 50}, {200, 15}, {300, 1000}}) {
    for (int i = 0; i < pushes; ++i) ASSERT_TRUE(queue.TryPushBounded(next++, static_cast<std::size_t>(-1)));
    for (const int item : queue.PopUpTo(pops)) ASSERT_EQ(item, expected++);
  }
  EXPECT_EQ(expected, next);
  EXPECT_EQ(queue.Count(), 0u);
}

// Each push from a thread of its own, one after another: the oldest comes out first even though
// the items were queued by different threads.
TEST(ConcurrentQueueTest, ItemsFromDifferentThreadsComeOutInPushOrder) {
  ConcurrentQueue<int> queue;
  for (int i = 0; i < 6; ++i) std::thread([&queue, i] { queue.TryPushBounded(i, 10); }).join();
  ASSERT_TRUE(queue.TryPushBounded(6, 10));
  EXPECT_EQ(queue.Count(), 7u);
  EXPECT_EQ(queue.PopUpTo(4), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(queue.PopUpTo(10), (std::vector<int>{4, 5, 6}));
}

}  // namespace
}  // namespace PlovexNS
