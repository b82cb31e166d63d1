// The choose-four shuffle: a permutation from the game's random source in which the first
// element always ends last.
#include "platform/engine/Random.h"
#include "reward/fly/ChooseFourRewardPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

TEST(RandomSort, TheFirstElementEndsLastAndEveryOtherPlaceIsReachable) {
  // Size 1 is the edge case where the first element is also the last.
  for (int size = 1; size <= 6; ++size) {
    SCOPED_TRACE(size);
    std::vector<int> list(static_cast<std::size_t>(size));
    // Values are ten times their index, so dividing by 10 below gives back where an element came
    // from: 30 was at index 3.
    for (int i = 0; i < size; ++i) list[static_cast<std::size_t>(i)] = 10 * i;
    std::vector<std::set<std::size_t>> places(list.size());
    // Fixed seeds keep the test repeatable, and 300 of them leave ample chances for each of the
    // few places to turn up.
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      Engine::Random::Seed(seed);
      const std::vector<int> sorted = ChooseFourRewardPanel::RandomSort(list);
      ASSERT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), list.begin(), list.end()));
      EXPECT_EQ(sorted.back(), list.front());
      for (std::size_t at = 0; at < sorted.size(); ++at) places[static_cast<std::size_t>(sorted[at] / 10)].insert(at);
    }
    // Every later element reaches every place but the last.
    for (std::size_t element = 1; element < list.size(); ++element) EXPECT_EQ(places[element].size(), list.size() - 1);
  }
  EXPECT_TRUE(ChooseFourRewardPanel::RandomSort(std::vector<int>{}).empty());
}

TEST(RandomSort, ASeedGivesTheSameShuffleAndLeavesTheListAlone) {
  const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
  Engine::Random::Seed(42);
  const std::vector<int> first = ChooseFourRewardPanel::RandomSort(list);
  // Without seeding again, the second shuffle would go on from the state the first one left.
  Engine::Random::Seed(42);
  EXPECT_EQ(ChooseFourRewardPanel::RandomSort(list), first);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
