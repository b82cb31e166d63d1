/*
 * Exercises a doubly linked list that keeps its removed nodes in a cache and hands them out again
 * on later adds. The tests hold raw node pointers across removals to see which node comes back,
 * and read the contents through the iterators. They also pin down how misuse is met: removing an
 * end of an empty list is logged, while foreign nodes and arrays that are too small raise
 * exceptions.
 */
#include "framework/collections/QorvinLinkedList.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace {

using Qorvin::DataStruct::QorvinLinkedList;

// Copies the list front to back, so one comparison checks both contents and order.
template <typename T>
std::vector<T> Values(const QorvinLinkedList<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}

TEST(QorvinLinkedList, RemovedNodeIsReusedByTheNextAdd) {
  QorvinLinkedList<std::string> list;
  list.AddLast("a");
  auto* b = list.AddLast("b");
  ASSERT_TRUE(list.Remove(std::string("b")));
  EXPECT_EQ(list.CachedNodeCount(), 1u);
  // Reading b after its removal is allowed because the node moved to the cache and was not freed.
  // A null List() marks it as belonging to no list.
  EXPECT_EQ(b->List(), nullptr);
  EXPECT_EQ(b->Value(), "") << "a recycled node must not keep its value alive";

  auto* c = list.AddFirst("c");
  EXPECT_EQ(c, b);
  EXPECT_EQ(list.CachedNodeCount(), 0u);
  EXPECT_EQ(c->List(), &list);
  EXPECT_EQ(Values(list), (std::vector<std::string>{"c", "a"}));
}

TEST(QorvinLinkedList, FreeNodesAreReusedFirstInFirstOut) {
  QorvinLinkedList<int> list;
  auto* one = list.AddLast(1);
  auto* two = list.AddLast(2);
  list.Remove(one);
  list.Remove(two);
  // Nodes leave the cache in the order they entered it: one was removed first, so it carries the
  // 3.
  EXPECT_EQ(list.AddLast(3), one);
  EXPECT_EQ(list.AddLast(4), two);
}

TEST(QorvinLinkedList, AddsPlaceValuesAroundNodes) {
  QorvinLinkedList<int> list;
  auto* two = list.Add(2);
  list.AddFirst(0);
  // The list grows as 2, then 0 2, then 0 1 2, and the two AddAfter calls append 3 and 4.
  list.AddBefore(two, 1);
  auto* three = list.AddAfter(two, 3);
  list.AddAfter(three, 4);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(list.Count(), 5u);
  EXPECT_EQ(list.First()->Value(), 0);
  EXPECT_EQ(list.Last()->Value(), 4);
  EXPECT_EQ(list.First()->Previous(), nullptr);
  EXPECT_EQ(list.Last()->Next(), nullptr);
  EXPECT_EQ(two->Next(), three);
  EXPECT_EQ(three->Previous(), two);
  EXPECT_FALSE(list.IsReadOnly());
}

TEST(QorvinLinkedList, RemoveByValueTakesTheFirstMatchOnly) {
  QorvinLinkedList<int> list;
  for (int v : {5, 7, 5}) list.AddLast(v);
  EXPECT_TRUE(list.Remove(5));
  EXPECT_EQ(Values(list), (std::vector<int>{7, 5}));
  EXPECT_FALSE(list.Remove(9));
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_TRUE(list.Contains(5));
  // With the first 5 gone, the remaining match is the last node.
  EXPECT_EQ(list.Find(5), list.Last());
  EXPECT_EQ(list.Find(9), nullptr);
}

TEST(QorvinLinkedList, RemoveFirstAndLastOnAnEmptyListLogAndChangeNothing) {
  struct Case {
    void (QorvinLinkedList<int>::*op)();
    const char* message;
  };
  for (const Case& c : {Case{&QorvinLinkedList<int>::RemoveFirst, "First is invalid."},
                        Case{&QorvinLinkedList<int>::RemoveLast, "Last is invalid."}}) {
    SCOPED_TRACE(c.message);
    // The recent log is emptied for each case, so a match must come from the call made in this
    // round.
    Engine::Log::ClearRecent();
    QorvinLinkedList<int> list;
    (list.*c.op)();
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, c.message));
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.CachedNodeCount(), 0u);
  }
}

TEST(QorvinLinkedList, RemoveFirstAndLastRecycleTheEnds) {
  QorvinLinkedList<int> list;
  for (int v : {1, 2, 3}) list.AddLast(v);
  list.RemoveFirst();
  list.RemoveLast();
  EXPECT_EQ(Values(list), (std::vector<int>{2}));
  EXPECT_EQ(list.CachedNodeCount(), 2u);
}

TEST(QorvinLinkedList, NodesOfOtherListsAreRefused) {
  QorvinLinkedList<int> list;
  QorvinLinkedList<int> other;
  auto* foreign = other.AddLast(1);
  auto* recycled = list.AddLast(2);
  list.Remove(recycled);
  // Three ways of not belonging to the list: a node of another list, a node of this list that is
  // already in the cache, and null. Each is refused before anything changes, as the counts below
  // confirm.
  for (auto* node : {foreign, recycled, static_cast<QorvinLinkedList<int>::Node*>(nullptr)}) {
    EXPECT_THROW(list.Remove(node), std::invalid_argument);
    EXPECT_THROW(list.AddBefore(node, 3), std::invalid_argument);
    EXPECT_THROW(list.AddAfter(node, 3), std::invalid_argument);
  }
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(Values(other), (std::vector<int>{1}));
}

TEST(QorvinLinkedList, ClearRecyclesEveryNodeAndClearCachedNodeDropsThem) {
  QorvinLinkedList<int> list;
  for (int v : {1, 2, 3}) list.AddLast(v);
  // Clear moves the three nodes to the cache, and only ClearCachedNode lets go of them. The list
  // stays usable and makes a new node for the 4.
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.CachedNodeCount(), 3u);
  list.ClearCachedNode();
  EXPECT_EQ(list.CachedNodeCount(), 0u);
  list.AddLast(4);
  EXPECT_EQ(Values(list), (std::vector<int>{4}));
}

TEST(QorvinLinkedList, CopyToWritesFromTheIndexAndRefusesTooSmallArrays) {
  QorvinLinkedList<int> list;
  for (int v : {1, 2}) list.AddLast(v);
  std::array<int, 4> out{9, 9, 9, 9};
  list.CopyTo(out, 1);
  EXPECT_EQ(out, (std::array<int, 4>{9, 1, 2, 9}));
  // Two values need two slots. Index 3 of a four-element array leaves one, and index 5 lies past
  // the end. Both throw before writing, so the array keeps its earlier contents.
  EXPECT_THROW(list.CopyTo(out, 3), std::out_of_range);
  EXPECT_THROW(list.CopyTo(out, 5), std::out_of_range);
  EXPECT_EQ(out, (std::array<int, 4>{9, 1, 2, 9}));
}

}  // namespace
