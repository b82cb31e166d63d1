// A scripted random source and clock for the redeem rules: draws come from queues (a test that
// draws more than it scripted fails loudly), the clock is a settable UTC second.
#pragma once

#include "sdk/redeem/RdmEnvironment.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace RdmNS::Testing {

struct FakeEnvironment {
  std::deque<int> ints;
  std::deque<float> floats;
  std::int64_t nowSeconds = 1'700'000'000;
  int intCalls = 0;
  int floatCalls = 0;

  std::shared_ptr<const RdmEnvironment> Make() {
    return std::make_shared<const RdmEnvironment>(RdmEnvironment{
        [this](int min, int maxExclusive) {
          ++intCalls;
          EXPECT_EQ(min, 0);
          EXPECT_EQ(maxExclusive, 100);
          if (ints.empty()) {
            ADD_FAILURE() << "unscripted integer draw";
            return min;
          }
          const int value = ints.front();
          ints.pop_front();
          return value;
        },
        [this](float min, float maxInclusive) {
          ++floatCalls;
          lastRange = {min, maxInclusive};
          if (floats.empty()) {
            ADD_FAILURE() << "unscripted float draw";
            return min;
          }
          const float value = floats.front();
          floats.pop_front();
          return value;
        },
        [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(nowSeconds)); },
    });
  }

  std::pair<float, float> lastRange{0, 0};
};

}  // namespace RdmNS::Testing
