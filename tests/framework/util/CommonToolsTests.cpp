/*
 * Checks small stateless helpers through tables of inputs and expected results: abbreviating
 * amounts, finding extremes, sorting part of a vector, parity and time differences. The list
 * helpers at the end remove elements in place and answer misuse with a logged error instead of an
 * exception. QuickSort differs from them, since a range outside the vector throws.
 */
#include "framework/util/CommonTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "framework/util/ListExtension.h"
#include "platform/log/Log.h"

namespace {

using Qorvin::CommonTools;
using Qorvin::ListExtension;

TEST(CommonTools, NumUnitAbbreviatesAmounts) {
  struct Case {
    double num;
    const char* want;
  };
  // The unit is chosen before rounding. 9999.6 is below 10000, so it gets no unit and still prints
  // as "10000"; 999999 is below a million, so 999.999 thousands round to "1000.00K". Negative
  // amounts are never shortened, and NaN and infinity give "0".
  const Case cases[] = {
      {0, "0"},
      {9999, "9999"},
      {9999.6, "10000"},
      {9999.4, "9999"},
      {10000, "10.00K"},
      {999999, "1000.00K"},
      {1000000, "1.00M"},
      {1500000000, "1.50B"},
      {2147483647, "2.15B"},
      {1e12, "1.00T"},
      {1e15, "1.00aa"},
      {1e24, "1.00ad"},
      {1e27, "1000.00ad"},  // the last unit takes whatever is left
      {1e30, "1000000.00ad"},
      {-5000000, "-5000000"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {std::numeric_limits<double>::infinity(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommonTools::NumUnit(c.num), c.want) << c.num;
}

TEST(CommonTools, MaxAndMinIndexTakeTheFirstExtreme) {
  const std::vector<int> values{3, 9, 1, 9, 1};
  EXPECT_EQ(CommonTools::GetMaxIndex<int>(values), 1u);
  EXPECT_EQ(CommonTools::GetMinIndex<int>(values), 2u);
  // An empty list also answers 0, which looks like a real index, so a caller has to check for
  // emptiness before using the result.
  EXPECT_EQ(CommonTools::GetMaxIndex<int>(std::vector<int>{}), 0u);
  EXPECT_EQ(CommonTools::GetMinIndex<int>(std::vector<int>{5}), 0u);
}

TEST(CommonTools, QuickSortSortsOnlyTheGivenRange) {
  std::vector<int> values{9, 5, 3, 8, 1, 7, 2, 0};
  // Both bounds are inclusive. Indexes 1 to 6 are sorted, while the 9 at index 0 and the 0 at
  // index 7 keep their places.
  CommonTools::QuickSort<int>(values, 1, 6);
  EXPECT_EQ(values, (std::vector<int>{9, 1, 2, 3, 5, 7, 8, 0}));
  std::vector<int> all{4, 4, 1, 3, 1, 2, 5, 5, 0};
  CommonTools::QuickSort<int>(all, 0, static_cast<int>(all.size()) - 1);
  EXPECT_EQ(all, (std::vector<int>{0, 1, 1, 2, 3, 4, 4, 5, 5}));
  std::vector<std::string> words{"pear", "apple", "fig"};
  CommonTools::QuickSort<std::string>(words, 0, 2);
  EXPECT_EQ(words, (std::vector<std::string>{"apple", "fig", "pear"}));
  // The vector has eight elements, so a right bound of 8 is one past the last valid index.
  EXPECT_THROW(CommonTools::QuickSort<int>(values, 0, 8), std::out_of_range);
  EXPECT_THROW(CommonTools::QuickSort<int>(values, -1, 3), std::out_of_range);
  // A range of one element is valid and returns without throwing.
  CommonTools::QuickSort<int>(values, 3, 3);
}

TEST(CommonTools, IsEvennumber) {
  EXPECT_TRUE(CommonTools::IsEvennumber(0));
  EXPECT_TRUE(CommonTools::IsEvennumber(-4));
  // In C++ -3 % 2 is -1, so a test for a remainder of 1 would take negative odd numbers for even
  // ones.
  EXPECT_FALSE(CommonTools::IsEvennumber(-3));
  EXPECT_FALSE(CommonTools::IsEvennumber(7));
}

TEST(CommonTools, TimeDifferencesInEitherOrder) {
  using namespace std::chrono;
  const CommonTools::DateTime a = sys_days{2024y / 3 / 1} + 10h;
  struct Case {
    const char* name;
    CommonTools::DateTime b;
    // The bool selects the result: true gives what remains after the next larger unit is taken
    // out, false the whole difference. For 125 minutes that is 5 or 125. Days have no larger unit
    // here, so both are 3.
    long long (*op)(CommonTools::DateTime, CommonTools::DateTime, bool);
    long long part;
    long long total;
  };
  const Case cases[] = {
      {"90 seconds", a + 90s, &CommonTools::GetSubSeconds, 30, 90},
      {"90.9 seconds truncate", a + 90900ms, &CommonTools::GetSubSeconds, 30, 90},
      {"125 minutes", a + 125min + 5s, &CommonTools::GetSubMinutes, 5, 125},
      {"50 hours", a + 50h + 59min, &CommonTools::GetSubHours, 2, 50},
      {"3 days", a + days(3) + 23h, &CommonTools::GetSubDays, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.op(a, c.b, true), c.part);
    EXPECT_EQ(c.op(a, c.b, false), c.total);
    // Swapping the two times must give the same non-negative result, so callers need not order
    // them.
    EXPECT_EQ(c.op(c.b, a, true), c.part);
    EXPECT_EQ(c.op(c.b, a, false), c.total);
  }
}

TEST(ListExtension, ExRemoveAtMovesTheLastElementIntoTheGap) {
  struct Case {
    std::size_t index;
    std::vector<int> want;
  };
  // Removal fills the gap with the last element, so order is not kept: taking index 0 from {1, 2,
  // 3, 4} leaves {4, 2, 3}. Removing the last index just shortens the list.
  for (const Case& c : {Case{0, {4, 2, 3}}, Case{1, {1, 4, 3}}, Case{3, {1, 2, 3}}}) {
    std::vector<int> list{1, 2, 3, 4};
    ListExtension::ExRemoveAt(list, c.index);
    EXPECT_EQ(list, c.want) << "index " << c.index;
  }
}

TEST(ListExtension, MisuseLogsAndRemovesNothing) {
  std::vector<std::string> list{"a", "b"};
  // Old messages are dropped first, so the checks below can only match errors logged by this test.
  Engine::Log::ClearRecent();
  ListExtension::ExRemoveAt(list, 2);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "Index超过List索引"));
  ListExtension::ExRemove(list, std::string("z"));
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "移除数据不存在List中"));
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
  ListExtension::ExRemove(list, std::string("a"));
  EXPECT_EQ(list, (std::vector<std::string>{"b"}));
}

}  // namespace
