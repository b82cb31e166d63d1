// The game's event argument classes on their way through a throw and back out of the reference
// pool: each reaches the handlers of its own id with what the thrower filled in, and the next
// acquisition of its class hands out the same object with nothing left from that throw, whether
// it was thrown as its own class or through the base.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/core/Type.h"
#include "framework/events/EventManager.h"
#include "framework/events/ReferencePool.h"
#include "game/events/ChangeBgEventArgs.h"
#include "game/events/ChangeMoneyStringEventArgs.h"
#include "game/events/ClickAutoEventArgs.h"
#include "game/events/ClickX10EventArgs.h"
#include "game/events/CountDownOverEventArgs.h"
#include "game/events/DrawoutMoneyEventArgs.h"
#include "game/events/GetGiftBoxEventArgs.h"
#include "game/events/MoneyValueUpEventArgs.h"
#include "game/events/PropCountDownOverEventArgs.h"
#include "platform/log/Log.h"

namespace {

using Qorvin::GlobalEventArgs;
using Qorvin::GlobalEventConfig;
using Qorvin::ReferencePool;

// What the handlers of one id saw during the last throw.
struct Spy {
  // Set by RoundTrip to turn the base reference back into the class's field value.
  std::function<int(const GlobalEventArgs&)> read;
  int calls = 0;
  // No shape expects -1, so a handler that never ran cannot pass for one that read 0.
  int seen = -1;
  void OnEvent(const void*, GlobalEventArgs& e) {
    ++calls;
    // Read during the call, because the object is back in the pool, cleared, once the throw is
    // over.
    seen = read(e);
  }
};

// One argument class: how a thrower fills it and what its field reads (0 for a class without
// one) when filled and when cleared.
template <class Args>
struct Shape {
  GlobalEventConfig id;
  // Plain function pointers, which the lambdas below convert to because they capture nothing.
  void (*fill)(Args&);
  int (*field)(const Args&);
  int filled;
  // Not zero for every class: the money multiple goes back to 1.
  int cleared;
};

class GameEventArgsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetStderr(false);
    // Starts from an empty pool, so the count of one object checked after a throw comes from this
    // test alone.
    ReferencePool::ClearAll();
    events.InitModule();
  }
  void TearDown() override {
    events.ShutDownModule();
    ReferencePool::ClearAll();
    Engine::Log::SetStderr(true);
  }

  // Sends one class through acquire, fill, throw and reacquire, twice. The second round starts
  // with the object the first one released, so it also shows that a reused object arrives with its
  // new values.
  template <class Args>
  void RoundTrip(const std::string& name, const Shape<Args>& shape) {
    SCOPED_TRACE(name);
    Spy spy;
    // The cast to a reference throws if an object of another class arrives under this id.
    spy.read = [&](const GlobalEventArgs& e) { return shape.field(dynamic_cast<const Args&>(e)); };
    // Bound to the local spy itself, not to a copy: the counts checked after the throw are the
    // spy's own.
    const auto handler = Qorvin::GlobalEventHandler::Bind<&Spy::OnEvent>(spy);
    events.Subscribe(shape.id, handler);
    for (const bool throughBase : {false, true}) {
      SCOPED_TRACE(throughBase ? "thrown through the base" : "thrown as its own class");
      auto e = ReferencePool::Acquire<Args>();
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->Id(), static_cast<int>(shape.id));
      EXPECT_EQ(shape.field(*e), shape.cleared);
      // Kept only for comparing addresses, since the throw takes ownership of the object.
      const Args* address = e.get();
      shape.fill(*e);
      spy.calls = 0;
      if (throughBase) {
        // The static type is now the base, so the object can return to its own class's collection
        // only by its runtime type.
        events.Throw(this, std::unique_ptr<GlobalEventArgs>(std::move(e)));
      } else {
        events.Throw(this, std::move(e));
      }
      // Checked straight after the throw with no update in between, so delivery has to finish
      // inside Throw.
      EXPECT_EQ(spy.calls, 1);
      EXPECT_EQ(spy.seen, shape.filled);
      // Looked up by the class's own name, so an object filed under the base would be missed here.
      EXPECT_EQ(ReferencePool::GetReferenceCollection(Qorvin::Type::Of<Args>().FullName()).RefCount(), 1u);
      auto again = ReferencePool::Acquire<Args>();
      // The same address proves reuse; a newly made object would also read as cleared and hide a
      // value left behind.
      ASSERT_EQ(again.get(), address);
      EXPECT_EQ(shape.field(*again), shape.cleared);
      // Gives the object back, so that the next round takes it from the pool.
      ReferencePool::Release(std::move(again));
    }
    events.Unsubscribe(shape.id, handler);
  }

  Qorvin::EventManager events;
};

// For classes without a field: filled and cleared both read 0, so their rounds check only the id,
// the delivery and the reuse.
int NoField(const GlobalEventArgs&) { return 0; }
template <class Args>
void NoFill(Args&) {}

TEST_F(GameEventArgsTest, EachClassArrivesFilledAndComesBackFromThePoolCleared) {
  // Reads 1 when acquired, 10 in the handler after Fill(10), and 1 again on the next acquisition.
  RoundTrip<DrawoutMoneyEventArgs>(
      "DrawoutMoneyEventArgs", {GlobalEventConfig::DrawoutMoney, [](DrawoutMoneyEventArgs& e) { e.Fill(10); },
                                [](const DrawoutMoneyEventArgs& e) { return e.moneyMultiple; }, 10, 1});
  // X10OVer has the value 1, which differs from the cleared 0, so a leftover would show.
  RoundTrip<CountDownOverEventArgs>(
      "CountDownOverEventArgs",
      {GlobalEventConfig::CountDownOver, [](CountDownOverEventArgs& e) { e.Fill(CountDownOverType::X10OVer); },
       [](const CountDownOverEventArgs& e) { return static_cast<int>(e.overType); }, 1, 0});
  // Carries the same enum as the class above but has its own id and its own pool collection.
  RoundTrip<PropCountDownOverEventArgs>(
      "PropCountDownOverEventArgs",
      {GlobalEventConfig::PropCountDownOver, [](PropCountDownOverEventArgs& e) { e.Fill(CountDownOverType::X10OVer); },
       [](const PropCountDownOverEventArgs& e) { return static_cast<int>(e.overType); }, 1, 0});
  // T30 reads as 2 against a cleared 0.
  RoundTrip<GetGiftBoxEventArgs>(
      "GetGiftBoxEventArgs", {GlobalEventConfig::GetGiftBox, [](GetGiftBoxEventArgs& e) { e.Fill(GetPPGiftBoxType::T30); },
                              [](const GetGiftBoxEventArgs& e) { return static_cast<int>(e.ppRankType); }, 2, 0});
  // The lambda around NoField is needed because a pointer to a function taking the base does not
  // convert to one taking the derived class.
  RoundTrip<MoneyValueUpEventArgs>("MoneyValueUpEventArgs",
                                   {GlobalEventConfig::MoneyValueUp, NoFill, [](const MoneyValueUpEventArgs& e) { return NoField(e); }, 0, 0});
  RoundTrip<ChangeBgEventArgs>("ChangeBgEventArgs",
                               {GlobalEventConfig::ChangeBg, NoFill, [](const ChangeBgEventArgs& e) { return NoField(e); }, 0, 0});
  RoundTrip<ClickX10EventArgs>("ClickX10EventArgs",
                               {GlobalEventConfig::ClickX10, NoFill, [](const ClickX10EventArgs& e) { return NoField(e); }, 0, 0});
  RoundTrip<ClickAutoEventArgs>("ClickAutoEventArgs",
                                {GlobalEventConfig::ClickAuto, NoFill, [](const ClickAutoEventArgs& e) { return NoField(e); }, 0, 0});
  RoundTrip<ChangeMoneyStringEventArgs>(
      "ChangeMoneyStringEventArgs",
      {GlobalEventConfig::ChangeMoneyString, NoFill, [](const ChangeMoneyStringEventArgs& e) { return NoField(e); }, 0, 0});
}

}  // namespace
