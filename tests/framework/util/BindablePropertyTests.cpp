/*
 * Checks an observable value: a write stores the new value and then calls the registered handlers
 * with the old and the new one, in the order they were added. AddValueChanged returns an id, and
 * RemoveValueChanged takes that id back. Handlers may be added or removed while a notification
 * runs, and such edits show from the following write. The last test covers the text form of plain
 * values, empty optionals and pointers.
 */
#include "framework/util/BindableProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Qorvin::BindableProperty;

TEST(BindableProperty, EveryWriteNotifiesEvenWithAnEqualValue) {
  BindableProperty<int> property;
  std::vector<std::pair<int, int>> seen;
  property.AddValueChanged([&](int oldValue, int newValue) { seen.emplace_back(oldValue, newValue); });
  EXPECT_EQ(property.Value(), 0);
  property.SetValue(5);
  property.SetValue(5);
  EXPECT_EQ(property.Value(), 5);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 5}, {5, 5}}));
}

TEST(BindableProperty, HandlersRunInTheOrderAddedAndCanBeRemoved) {
  BindableProperty<std::string> property("x");
  std::vector<std::string> calls;
  const auto first = property.AddValueChanged([&](const std::string&, const std::string& v) { calls.push_back("1" + v); });
  property.AddValueChanged([&](const std::string&, const std::string& v) { calls.push_back("2" + v); });
  // A null handler gets id 0 and is not called: the writes below produce entries from the two real
  // handlers alone.
  EXPECT_EQ(property.AddValueChanged(nullptr), 0u);
  property.SetValue("a");
  property.RemoveValueChanged(first);
  property.SetValue("b");
  EXPECT_EQ(calls, (std::vector<std::string>{"1a", "2a", "2b"}));
  property.ClearValueChanged();
  EXPECT_FALSE(property.HasValueChanged());
  property.SetValue("c");
  EXPECT_EQ(calls.size(), 3u);
}

TEST(BindableProperty, HandlersChangedDuringANotificationApplyFromTheNextWrite) {
  BindableProperty<int> property;
  std::vector<std::string> calls;
  BindableProperty<int>::HandlerId self = 0;
  // The id is known only after AddValueChanged returns, so self is captured by reference and read
  // later, when the write calls the handler.
  self = property.AddValueChanged([&](int, int v) {
    calls.push_back("self" + std::to_string(v));
    property.RemoveValueChanged(self);
    for (int i = 0; i < 8; ++i) {  // enough to make the handler list grow and reallocate
      // i is copied because the loop variable is gone by the time this handler runs. Only the copy
      // with i == 0 records, so one entry stands for eight handlers.
      property.AddValueChanged([&, i](int, int v2) {
        if (i == 0) calls.push_back("added" + std::to_string(v2));
      });
    }
  });
  property.AddValueChanged([&](int, int v) { calls.push_back("second" + std::to_string(v)); });
  property.SetValue(1);
  property.SetValue(2);
  // Write 1 still reaches "second" after "self" removed itself and added eight more. Write 2 calls
  // "second" before the added handlers, which joined the list behind it.
  EXPECT_EQ(calls, (std::vector<std::string>{"self1", "second1", "second2", "added2"}));
}

TEST(BindableProperty, TextForm) {
  BindableProperty<float> progress;
  progress.SetValue(0.25f);
  EXPECT_EQ(progress.ToString(), "0.25");
  BindableProperty<std::optional<std::string>> maybe;
  EXPECT_EQ(maybe.ToString(), "null");
  maybe.SetValue("name");
  EXPECT_EQ(maybe.ToString(), "name");
  BindableProperty<std::shared_ptr<int>> pointer;
  EXPECT_EQ(pointer.ToString(), "null");
  // A set pointer prints the value it points to, not its address.
  pointer.SetValue(std::make_shared<int>(7));
  EXPECT_EQ(pointer.ToString(), "7");
  BindableProperty<bool> flag(true);
  EXPECT_EQ(flag.ToString(), "True");
}

}  // namespace
