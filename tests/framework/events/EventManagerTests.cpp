/*
 * Checks how EventManager subscribes handlers, dispatches events and recycles their arguments. A
 * test takes an argument from the static ReferencePool, fills it and moves it into Throw, which
 * calls the handlers subscribed to the argument's Id in order and then puts it back into the pool,
 * cleared. Most handlers are methods of Receiver objects that append to one shared vector of
 * strings, so order and seen values are compared in one step. The log and the pool are shared by
 * the whole process, so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/events/EventManager.h"
#include "framework/events/ReferencePool.h"
#include "platform/log/Log.h"
#include "tests/framework/events/EventTestArgs.h"

namespace {

using namespace Qorvin;
using EventTests::BgArgs;
using EventTests::BigMoneyArgs;
using EventTests::MoneyArgs;
using EventTests::Receiver;
using Engine::Log;
using Engine::LogLevel;

// Pool counts and log entries are compared with fixed numbers such as 0 and 1, so anything left
// over from another test would upset them. Output to stderr is off during a test because several
// of them provoke error entries.
class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
    ReferencePool::ClearAll();
    events.InitModule();
  }
  void TearDown() override {
    events.ShutDownModule();
    ReferencePool::ClearAll();
    Log::SetStderr(true);
  }
  // The argument is moved away, so afterwards a test can reach the object only through the pool.
  // The fixture is the sender.
  void ThrowMoney(int amount) {
    auto e = ReferencePool::Acquire<MoneyArgs>();
    e->amount = amount;
    events.Throw(this, std::move(e));
  }
  // Handlers built from the same receiver and method count as equal, so a test can call On(a)
  // again to check or unsubscribe and need not keep the first one.
  static GlobalEventHandler On(Receiver& r) { return GlobalEventHandler::Bind<&Receiver::OnEvent>(r); }

  EventManager events;
  std::vector<std::string> calls;
};

TEST_F(EventManagerTest, ThrowWithoutSubscriberStillClearsAndPoolsTheArgument) {
  ThrowMoney(5);
  ReferenceCollection& pooled = ReferencePool::GetReferenceCollection("EventTests.MoneyArgs");
  EXPECT_EQ(pooled.RefCount(), 1u);
  // This is the object just thrown: its amount of 5 is back to 0 and its clears is 1, where a new
  // object would show 0 clears.
  const auto again = ReferencePool::Acquire<MoneyArgs>();
  EXPECT_EQ(again->amount, 0);
  EXPECT_EQ(again->clears, 1);
  EXPECT_EQ(pooled.RefCount(), 0u);
}

TEST_F(EventManagerTest, HandlersRunInSubscriptionOrderWithTheFilledArgument) {
  Receiver a{"a", &calls};
  Receiver b{"b", &calls};
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(a));
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(b));
  // Subscribed under a different id, so it stays silent for the money event and runs only for
  // BgArgs.
  events.Subscribe(GlobalEventConfig::ChangeBg, GlobalEventHandler::Bind<&Receiver::Other>(a));
  ThrowMoney(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7"}));
  events.Throw(this, ReferencePool::Acquire<BgArgs>());
  EXPECT_EQ(calls.back(), "a:other");
}

TEST_F(EventManagerTest, TheSameHandlerTwiceOnOneIdIsRefusedOnceButMayServeOtherIds) {
  Receiver a{"a", &calls};
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(a));
  // Refused with an error entry while the first subscription stays. Only the pair of id and
  // handler has to be unique, so the next line goes through.
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(a));
  events.Subscribe(GlobalEventConfig::ChangeBg, On(a));
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 1u);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "要订阅事件的处理方法已存在"));
  ThrowMoney(1);
  events.Throw(this, ReferencePool::Acquire<BgArgs>());
  // Receiver writes -1 when the argument is not a MoneyArgs, which here is the BgArgs.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:-1"}));
}

TEST_F(EventManagerTest, SameMethodOnAnotherReceiverIsAnotherHandler) {
  Receiver a{"a", &calls};
  Receiver b{"b", &calls};
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(a));
  EXPECT_TRUE(events.Check(GlobalEventConfig::DrawoutMoney, On(a)));
  // A handler is known by its receiver and its method together. b with the same method and a with
  // another method are both unknown, so unsubscribing On(b) leaves a in place.
  EXPECT_FALSE(events.Check(GlobalEventConfig::DrawoutMoney, On(b)));
  EXPECT_FALSE(events.Check(GlobalEventConfig::DrawoutMoney, GlobalEventHandler::Bind<&Receiver::Other>(a)));
  events.Unsubscribe(GlobalEventConfig::DrawoutMoney, On(b));
  ThrowMoney(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventManagerTest, UnsubscribingEverythingThenSubscribingAgainWorks) {
  Receiver a{"a", &calls};
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(a));
  events.Unsubscribe(GlobalEventConfig::DrawoutMoney, On(a));
  ThrowMoney(1);
  EXPECT_TRUE(calls.empty());
  // Unknown handlers and ids are silent.
  events.Unsubscribe(GlobalEventConfig::DrawoutMoney, On(a));
  events.Unsubscribe(GlobalEventConfig::ClickAuto, On(a));
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u);
  // An id whose last handler has gone can be subscribed again; of the two throws only the one with
  // 3 is recorded.
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(a));
  ThrowMoney(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:3"}));
}

TEST_F(EventManagerTest, NoneHandlerIsReportedAndIgnored) {
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  // The empty braces in the first three calls make a handler bound to nothing; the fourth call
  // releases a null pointer.
  const Case cases[] = {
      {[&] { events.Subscribe(GlobalEventConfig::DrawoutMoney, {}); }, "事件处理方法为空，无法订阅"},
      {[&] { events.Unsubscribe(GlobalEventConfig::DrawoutMoney, {}); }, "事件处理方法为空，无法取消订阅"},
      {[&] { EXPECT_FALSE(events.Check(GlobalEventConfig::DrawoutMoney, {})); }, "事件处理方法为空"},
      {[&] { ReferencePool::Release(std::unique_ptr<MoneyArgs>()); }, "要归还的引用为空"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the size check below counts the entries of this one call.
    Log::ClearRecent();
    c.call();
    ASSERT_EQ(Log::Recent().size(), 1u) << c.message;
    EXPECT_EQ(Log::Recent().front().text, c.message);
    EXPECT_EQ(Log::Recent().front().level, LogLevel::Error);
  }
  ThrowMoney(1);  // nothing was subscribed
  // The null release filed nothing, so the one idle object is the argument thrown on the line
  // before.
  EXPECT_EQ(ReferencePool::GetReferenceCollection("EventTests.MoneyArgs").RefCount(), 1u);
}

// A receiver that changes the subscriptions while it is being called.
struct Changer {
  EventManager* events = nullptr;
  Receiver* late = nullptr;
  std::vector<std::string>* calls = nullptr;
  void OnEvent(const void*, GlobalEventArgs&) {
    calls->push_back("changer");
    // Removes itself and adds late while the list it stands in is being walked. The running
    // dispatch goes on with the handlers it began with, so after is still called and late has to
    // wait.
    events->Unsubscribe(GlobalEventConfig::DrawoutMoney, GlobalEventHandler::Bind<&Changer::OnEvent>(*this));
    events->Subscribe(GlobalEventConfig::DrawoutMoney, GlobalEventHandler::Bind<&Receiver::OnEvent>(*late));
  }
};

TEST_F(EventManagerTest, ChangesMadeDuringADispatchCountFromTheNextThrow) {
  Receiver after{"after", &calls};
  Receiver late{"late", &calls};
  Changer changer{&events, &late, &calls};
  events.Subscribe(GlobalEventConfig::DrawoutMoney, GlobalEventHandler::Bind<&Changer::OnEvent>(changer));
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(after));
  ThrowMoney(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"changer", "after:1"}));
  calls.clear();
  ThrowMoney(2);
  // after kept its place and late was added behind it, so they run in that order.
  EXPECT_EQ(calls, (std::vector<std::string>{"after:2", "late:2"}));
}

struct Thrower {
  void OnEvent(const void*, GlobalEventArgs&) { throw std::runtime_error("handler failed"); }
};

TEST_F(EventManagerTest, AnEscapingExceptionEndsTheDispatchAndTheArgumentIsNotPooled) {
  Thrower thrower;
  Receiver after{"after", &calls};
  events.Subscribe(GlobalEventConfig::DrawoutMoney, GlobalEventHandler::Bind<&Thrower::OnEvent>(thrower));
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(after));
  // Throw lets the handler's exception pass through. The handlers behind it are not called, and
  // the argument does not return to the pool.
  EXPECT_THROW(ThrowMoney(1), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ReferencePool::GetReferenceCollection("EventTests.MoneyArgs").RefCount(), 0u);
}

TEST_F(EventManagerTest, AnExceptionFromTheOnlyHandlerAlsoDropsTheArgumentAndLeavesTheModuleUsable) {
  Thrower thrower;
  Receiver a{"a", &calls};
  Receiver late{"late", &calls};
  const GlobalEventHandler throwing = GlobalEventHandler::Bind<&Thrower::OnEvent>(thrower);
  events.Subscribe(GlobalEventConfig::DrawoutMoney, throwing);
  EXPECT_THROW(ThrowMoney(1), std::runtime_error);
  EXPECT_EQ(ReferencePool::GetReferenceCollection("EventTests.MoneyArgs").RefCount(), 0u);
  // Afterwards, changes made during a dispatch still count from the next throw.
  events.Unsubscribe(GlobalEventConfig::DrawoutMoney, throwing);
  Changer changer{&events, &late, &calls};
  events.Subscribe(GlobalEventConfig::DrawoutMoney, GlobalEventHandler::Bind<&Changer::OnEvent>(changer));
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(a));
  // During this throw changer swaps itself for late, so only changer and a run. The next throw
  // walks the new list, a and then late, both with 3.
  ThrowMoney(2);
  ThrowMoney(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"changer", "a:2", "a:3", "late:3"}));
}

// Counts the throws that reach it and what it saw of the argument's class.
struct BigMoneySpy {
  int calls = 0;
  int bonus = -1;
  void OnEvent(const void*, GlobalEventArgs& e) {
    ++calls;
    // A cast to a reference throws std::bad_cast when the argument is of another class, so a wrong
    // dispatch ends the test with an error.
    bonus = dynamic_cast<BigMoneyArgs&>(e).bonus;
  }
};

TEST_F(EventManagerTest, AnArgumentHeldThroughABaseIsDispatchedClearedAndPooledAsItsOwnClass) {
  BigMoneySpy spy;
  Receiver money{"money", &calls};
  events.Subscribe(GlobalEventConfig::ClickX10, GlobalEventHandler::Bind<&BigMoneySpy::OnEvent>(spy));
  // BigMoneyArgs has ClickX10 as its Id, so this handler on the base class's id must stay silent
  // however the argument is held.
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(money));
  struct Case {
    const char* heldAs;
    std::function<void(std::unique_ptr<BigMoneyArgs>)> thrower;
  };
  // Each case hands over the same kind of object through a different static pointer type. Id,
  // clearing and pool name must follow the object and not the pointer.
  const Case cases[] = {
      {"BigMoneyArgs", [&](std::unique_ptr<BigMoneyArgs> e) { events.Throw(this, std::move(e)); }},
      {"MoneyArgs", [&](std::unique_ptr<BigMoneyArgs> e) { events.Throw(this, std::unique_ptr<MoneyArgs>(std::move(e))); }},
      {"GlobalEventArgs",
       [&](std::unique_ptr<BigMoneyArgs> e) { events.Throw(this, std::unique_ptr<GlobalEventArgs>(std::move(e))); }},
  };
  // The expected ClearRef count of the one object that all rounds reuse. It grows by two in each
  // round, once for the Throw and once for the Release at the end, so the rounds start at 0, 2 and
  // 4.
  int clears = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldAs);
    auto e = ReferencePool::Acquire<BigMoneyArgs>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->bonus, 0);
    EXPECT_EQ(e->clears, clears);
    // Noted before the move, so that the object can be recognised when it comes back.
    const BigMoneyArgs* address = e.get();
    e->amount = 5;
    e->bonus = 7;
    spy.calls = 0;
    c.thrower(std::move(e));
    EXPECT_EQ(spy.calls, 1);
    EXPECT_EQ(spy.bonus, 7);
    ++clears;
    ReferenceCollection& own = ReferencePool::GetReferenceCollection("EventTests.BigMoneyArgs");
    ASSERT_EQ(own.RefCount(), 1u);
    EXPECT_EQ(ReferencePool::GetReferenceCollection("EventTests.MoneyArgs").RefCount(), 0u);
    // Taken back as itself, cleared by its own ClearRef: both its fields and its base's.
    auto again = ReferencePool::Acquire<BigMoneyArgs>();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->bonus, 0);
    EXPECT_EQ(again->amount, 0);
    EXPECT_EQ(again->clears, clears);
    // Puts the object back so that the next round finds it again together with its clear count.
    ReferencePool::Release(std::move(again));
    ++clears;
  }
  EXPECT_TRUE(calls.empty());  // never reached the base class's id
}

TEST_F(EventManagerTest, ShutdownDropsEverySubscription) {
  Receiver a{"a", &calls};
  events.Subscribe(GlobalEventConfig::DrawoutMoney, On(a));
  // TearDown shuts the module down once more after this, so a second ShutDownModule must do no
  // harm. A Throw in between reaches nobody and still returns normally.
  events.ShutDownModule();
  ThrowMoney(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(events.Priority(), 100);
}

// Changes the argument for the handlers after it, since they are all passed the same object. The
// static_cast does no check, so this may only be subscribed where MoneyArgs are thrown.
void FreeHandler(const void* sender, GlobalEventArgs& e) {
  auto& money = static_cast<MoneyArgs&>(e);
  money.amount += sender != nullptr ? 100 : 1;
}

TEST_F(EventManagerTest, FreeFunctionsAreHandlersAndSeeTheSender) {
  EventPool<GlobalEventArgs> pool;
  int seen = 0;
  struct Spy {
    int* seen;
    void On(const void*, GlobalEventArgs& e) { *seen = static_cast<MoneyArgs&>(e).amount; }
  } spy{&seen};
  // The literal 1 has to equal the Id of MoneyArgs, which is DrawoutMoney; otherwise Throw would
  // find no handler and seen would stay 0.
  pool.Subscribe(1, EventHandler<GlobalEventArgs>::Bind<&FreeHandler>());
  pool.Subscribe(1, EventHandler<GlobalEventArgs>::Bind<&Spy::On>(spy));
  auto e = ReferencePool::Acquire<MoneyArgs>();
  e->amount = 5;
  pool.Throw(&spy, std::move(e));
  // The sender is not null, so FreeHandler made 5 into 105 before the spy read it. In the opposite
  // order the spy would have seen 5.
  EXPECT_EQ(seen, 105);
}

}  // namespace
