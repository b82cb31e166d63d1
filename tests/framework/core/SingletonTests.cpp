/*
 * Lets several threads ask for a singleton at the same moment and checks that they all get the
 * same object, constructed once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/core/Singleton.h"

namespace {

// Atomic because, if the singleton let two threads in, both would count at the same time.
std::atomic<int> constructed{0};

class Holder : public Qorvin::Singleton<Holder> {
 public:
  int value = 7;

 private:
  friend class Qorvin::Singleton<Holder>;
  Holder() {
    ++constructed;
    // Widen the race window between the first check and the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
};

TEST(SingletonTest, RacingFirstCallersGetOneInstanceBuiltOnce) {
  // Each thread writes only its own slot and the slots are read after all joins, so the vector
  // needs no lock.
  std::vector<Holder*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] { seen[i] = &Holder::Instance(); });
  }
  for (auto& t : threads) t.join();
  for (Holder* h : seen) EXPECT_EQ(h, seen.front());
  EXPECT_EQ(constructed.load(), 1);
  Holder::Instance().value = 9;
  EXPECT_EQ(Holder::Instance().value, 9);
  EXPECT_EQ(constructed.load(), 1);
}

}  // namespace
