/*
 * Tests a dictionary with several values per key, stored together in one linked list, and the
 * range type that presents the values of one key. Each key owns a run of neighbouring nodes closed
 * by a terminal node, and a range covers the run from its first node up to that terminal. Adding
 * and removing must therefore keep the runs unbroken and the stored first node correct. The tests
 * check this through the ranges and also by reading the underlying list, where terminals show up
 * as empty strings.
 */
#include "framework/collections/QorvinMultiDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/collections/QorvinLinkedListRange.h"
#include "platform/log/Log.h"

namespace {

using Qorvin::DataStruct::QorvinLinkedList;
using Qorvin::DataStruct::QorvinLinkedListRange;
using Qorvin::DataStruct::QorvinMultiDictionary;

// A template, so it accepts whatever range type the dictionary returns.
template <typename Range>
std::vector<std::string> ValuesOf(const Range& range) {
  return std::vector<std::string>(range.begin(), range.end());
}

TEST(QorvinLinkedListRange, InvalidNodesLogAndGiveAnEmptyRange) {
  QorvinLinkedList<int> list;
  auto* a = list.AddLast(1);
  auto* b = list.AddLast(2);
  struct Case {
    const char* name;
    QorvinLinkedList<int>::Node* first;
    QorvinLinkedList<int>::Node* terminal;
  };
  // A range needs two different, non-null nodes. Breaking that gives an error in the log and an
  // empty range that can still be iterated, with no exception.
  for (const Case& c : {Case{"same node", a, a}, Case{"no first", nullptr, b},
                        Case{"no terminal", a, nullptr}}) {
    SCOPED_TRACE(c.name);
    Engine::Log::ClearRecent();
    QorvinLinkedListRange<int> range(c.first, c.terminal);
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "first == Terminal"));
    EXPECT_FALSE(range.IsValid());
    EXPECT_EQ(range.Count(), 0u);
    EXPECT_EQ(range.begin(), range.end());
    EXPECT_FALSE(range.Contains(1));
  }
}

TEST(QorvinLinkedListRange, CoversFirstUpToButNotIncludingTerminal) {
  QorvinLinkedList<int> list;
  auto* first = list.AddLast(1);
  list.AddLast(2);
  auto* terminal = list.AddLast(3);
  list.AddLast(4);
  Engine::Log::ClearRecent();
  QorvinLinkedListRange<int> range(first, terminal);
  EXPECT_EQ(Engine::Log::RecentCount(Engine::LogLevel::Error), 0u);
  EXPECT_TRUE(range.IsValid());
  EXPECT_EQ(range.Count(), 2u);
  // The end is exclusive: the terminal's own 3 is left out, and so is the 4 behind it.
  EXPECT_EQ(std::vector<int>(range.begin(), range.end()), (std::vector<int>{1, 2}));
  EXPECT_TRUE(range.Contains(2));
  EXPECT_FALSE(range.Contains(3));
}

TEST(QorvinLinkedListRange, RangeWhoseTerminalWasRemovedStopsAtTheListEnd) {
  QorvinLinkedList<int> list;
  auto* first = list.AddLast(1);
  auto* terminal = list.AddLast(2);
  list.AddLast(3);
  QorvinLinkedListRange<int> range(first, terminal);
  list.Remove(terminal);
  // Iteration ends on meeting the terminal node or the end of the list. Once the terminal is
  // removed it is not met, so the walk runs on through 3. A range is therefore only meaningful
  // while its terminal is in the list.
  EXPECT_EQ(std::vector<int>(range.begin(), range.end()), (std::vector<int>{1, 3}));
}

class MultiDictionaryTest : public testing::Test {
 protected:
  // Reads the whole list across key borders, terminals included, which the range of a single key
  // would hide.
  std::vector<std::string> ListOrder() const {
    return std::vector<std::string>(dict.Values().begin(), dict.Values().end());
  }
  QorvinMultiDictionary<std::string, std::string> dict;
};

TEST_F(MultiDictionaryTest, ValuesOfAKeyStayContiguousBeforeItsTerminal) {
  dict.Add("A", "A1");
  dict.Add("B", "B1");
  dict.Add("A", "A2");
  // A2 was added after B1 but sits in front of A's terminal, which keeps A's run together. The
  // empty strings are the terminals of A and B.
  EXPECT_EQ(ListOrder(), (std::vector<std::string>{"A1", "A2", "", "B1", ""}));
  EXPECT_EQ(dict.Count(), 2u);
  EXPECT_EQ(ValuesOf(dict["A"]), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(ValuesOf(dict["B"]), (std::vector<std::string>{"B1"}));
  EXPECT_TRUE(dict.Contains("A", "A2"));
  EXPECT_FALSE(dict.Contains("B", "A2"));
  EXPECT_FALSE(dict.Contains("C", "A2"));
}

// A missing key is a normal answer. The result is an invalid range like the one built from bad
// nodes, but no error is logged.
TEST_F(MultiDictionaryTest, AbsentKeyGivesAnEmptyRangeWithoutComplaint) {
  Engine::Log::ClearRecent();
  const auto range = dict["missing"];
  EXPECT_FALSE(range.IsValid());
  EXPECT_EQ(range.Count(), 0u);
  QorvinLinkedListRange<std::string> out;
  EXPECT_FALSE(dict.TryGetValue("missing", out));
  EXPECT_EQ(Engine::Log::RecentCount(Engine::LogLevel::Error), 0u);
}

TEST_F(MultiDictionaryTest, RemoveKeepsTheRangeRightWhereverTheValueSits) {
  struct Case {
    const char* removed;
    std::vector<std::string> left;
  };
  // Removing A1 is the delicate case, because the range starts at that node and has to move on to
  // A2. Removing A2 or A3 leaves the start alone.
  for (const Case& c : {Case{"A1", {"A2", "A3"}}, Case{"A2", {"A1", "A3"}},
                        Case{"A3", {"A1", "A2"}}}) {
    SCOPED_TRACE(c.removed);
    dict.Clear();
    for (const char* v : {"A1", "A2", "A3"}) dict.Add("A", v);
    dict.Add("B", "B1");
    EXPECT_TRUE(dict.Remove("A", c.removed));
    EXPECT_EQ(ValuesOf(dict["A"]), c.left);
    EXPECT_EQ(ValuesOf(dict["B"]), (std::vector<std::string>{"B1"}));
    // Two values and a terminal for A, plus one value and a terminal for B, make 5.
    EXPECT_EQ(dict.Values().Count(), 5u);
  }
}

TEST_F(MultiDictionaryTest, RemovingTheOnlyValueForgetsTheKeyAndItsTerminal) {
  dict.Add("A", "A1");
  dict.Add("B", "B1");
  EXPECT_TRUE(dict.Remove("A", "A1"));
  EXPECT_FALSE(dict.Contains("A"));
  EXPECT_EQ(dict.Count(), 1u);
  // The terminal of A goes together with its last value. Left behind, it would show as an extra
  // empty string in front of B1.
  EXPECT_EQ(ListOrder(), (std::vector<std::string>{"B1", ""}));
  dict.Add("A", "A9");
  EXPECT_EQ(ValuesOf(dict["A"]), (std::vector<std::string>{"A9"}));
}

TEST_F(MultiDictionaryTest, RemoveOfAbsentKeyOrValueAnswersFalse) {
  dict.Add("A", "A1");
  EXPECT_FALSE(dict.Remove("A", "A2"));
  EXPECT_FALSE(dict.Remove("B", "A1"));
  EXPECT_FALSE(dict.RemoveAll("B"));
  // The failed removals leave the list untouched, with A1 and its terminal in place.
  EXPECT_EQ(ListOrder(), (std::vector<std::string>{"A1", ""}));
}

TEST_F(MultiDictionaryTest, RemoveAllDropsTheKeysValuesAndRecyclesThem) {
  dict.Add("A", "A1");
  dict.Add("B", "B1");
  dict.Add("B", "B2");
  dict.Add("C", "C1");
  EXPECT_TRUE(dict.RemoveAll("B"));
  EXPECT_FALSE(dict.Contains("B"));
  EXPECT_EQ(ListOrder(), (std::vector<std::string>{"A1", "", "C1", ""}));
  // B1, B2 and B's terminal are the three cached nodes. Adding A2 below takes one of them, because
  // A already has its terminal.
  EXPECT_EQ(dict.Values().CachedNodeCount(), 3u);
  dict.Add("A", "A2");
  EXPECT_EQ(dict.Values().CachedNodeCount(), 2u);
  EXPECT_EQ(ValuesOf(dict["A"]), (std::vector<std::string>{"A1", "A2"}));
}

TEST_F(MultiDictionaryTest, EnumerationYieldsEveryKeyWithItsRange) {
  dict.Add("A", "A1");
  dict.Add("B", "B1");
  dict.Add("A", "A2");
  std::vector<std::pair<std::string, std::vector<std::string>>> seen;
  for (const auto& [key, range] : dict) seen.emplace_back(key, ValuesOf(range));
  // Sorting keeps the test independent of the order in which the dictionary yields its keys.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::vector<std::string>>>{
                      {"A", {"A1", "A2"}}, {"B", {"B1"}}}));
}

TEST_F(MultiDictionaryTest, ClearEmptiesKeysAndRecyclesEveryNode) {
  dict.Add("A", "A1");
  dict.Add("B", "B1");
  dict.Clear();
  EXPECT_EQ(dict.Count(), 0u);
  EXPECT_EQ(dict.Values().Count(), 0u);
  // Two values and two terminals are recycled, which makes 4 nodes for 2 entries.
  EXPECT_EQ(dict.Values().CachedNodeCount(), 4u);
}

}  // namespace
