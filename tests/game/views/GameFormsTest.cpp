// The modal forms over the real templates: the 3-2-1 countdown and the prop run it leads to, the
// gift box's two payouts and the band form's two seconds.
#include <limits>
#include <string>

#include "framework/events/ReferencePool.h"
#include "game/events/ClickAutoEventArgs.h"
#include "game/events/ClickX10EventArgs.h"
#include "game/events/CountDownOverEventArgs.h"
#include "game/events/PropCountDownOverEventArgs.h"
#include "game/views/CountDownUIForm.h"
#include "game/views/GetMoneyStringUIForm.h"
#include "game/views/GiftBoxUIForm.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIScript.h"
#include "tests/game/views/GameViewsScene.h"

namespace GameViewsTests {
namespace {

using Qorvin::GlobalEventConfig;

// Drives the modal forms by thrown events, pointer taps and frames of fixed length, then checks
// what is displayed and what reaches the player record. A thrown prop use makes the opener show
// the countdown form; when that form runs out it reports through an event, on which the HUD starts
// its five-second prop run, and the end of that run is reported by another event. The gift tests
// show the HUD first, because the payout is read back from its controller's record. Timed checks
// stand a few frames before and after each deadline, so a changed duration means moving them too.
class GameFormsTest : public GameViewsScene {
 protected:
  // What the swipe loop does on a prop use: show the countdown form.
  struct CountDownOpener {
    // Open goes through the fixture because Forms() is a protected member of it; a nested struct
    // shares the access of the class around it.
    GameFormsTest* test;
    void Open(const void*, Qorvin::GlobalEventArgs&) { test->Forms().ShowUIForms("CountDownUIForm"); }
  };
  void OpenCountDownOnPropUse() {
    Forms().PreLoadUIForm("CountDownUIForm");  // as the swipe loop does, so the form hears the use
    for (GlobalEventConfig id : {GlobalEventConfig::ClickX10, GlobalEventConfig::ClickAuto}) {
      Events().Subscribe(id, Qorvin::GlobalEventHandler::Bind<&CountDownOpener::Open>(opener));
    }
  }
  static void RecordType(EventRecorder& recorder) {
    // Whatever is not a CountDownOverEventArgs is cast to PropCountDownOverEventArgs unchecked, so
    // use this for those two events only. The lambda holds the recorder by reference: a copy of
    // the recorder would go on filling the ranks of the original.
    recorder.onThrow = [&recorder](Qorvin::GlobalEventArgs& e) {
      const auto* over = dynamic_cast<CountDownOverEventArgs*>(&e);
      recorder.ranks.push_back(over != nullptr ? static_cast<int>(over->overType)
                                               : static_cast<int>(static_cast<PropCountDownOverEventArgs&>(e).overType));
    };
  }
  // A press and a release at the centre of the named object, as a finger would.
  void Tap(const std::string& target) {
    // An ASSERT in a helper leaves only the helper, so after a failed press the calling test still
    // runs its own checks.
    std::string error;
    ASSERT_TRUE(Engine::UIScript::PointerAtTarget(target, false, error)) << error;
    // A frame runs after each half, so the press and the release fall in separate frames.
    world.RunFrame(1.f / 60.f);
    ASSERT_TRUE(Engine::UIScript::PointerAtTarget(target, true, error)) << error;
    world.RunFrame(1.f / 60.f);
  }

  // A member, not a local of OpenCountDownOnPropUse, because the subscriptions call this object
  // after that function has returned.
  CountDownOpener opener{this};
};

// autoSwipe picks which prop use is thrown; the other fields are what the form must then show and
// report.
struct CountDownCase {
  bool autoSwipe;
  const char* headline;
  const char* hint;
  CountDownOverType over;
};

class CountDownTest : public GameFormsTest, public ::testing::WithParamInterface<CountDownCase> {};

TEST_P(CountDownTest, CountsThreeTwoOneOnScaledTimeThenNamesTheProp) {
  const CountDownCase& c = GetParam();
  EventRecorder over;
  RecordType(over);
  Record(GlobalEventConfig::CountDownOver, over);
  OpenCountDownOnPropUse();
  if (c.autoSwipe) {
    Throw<ClickAutoEventArgs>();
  } else {
    Throw<ClickX10EventArgs>();
  }
  auto* form = LoadedForm<CountDownUIForm>("CountDownUIForm");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Shown("CountDownUIForm"));
  EXPECT_EQ(form->txtHeadline->GetText(), c.headline);
  // The hint under the numbers is the template's, and fits the prop: auto swipe takes no taps.
  ASSERT_EQ(form->txtHint.Get(), form->GetGameObject().FindChild("Hint")->GetComponent<Engine::Text>());
  EXPECT_EQ(form->txtHint->GetText(), c.hint);

  std::vector<std::string> counts;
  Engine::Time::SetTimeScale(0.f);  // an ad is up: nothing moves
  Run(3.0);
  EXPECT_EQ(over.count, 0);
  Engine::Time::SetTimeScale(1.f);
  for (int frame = 0; frame < 134; ++frame) {  // 2.233 s
    world.RunFrame(1.f / 60.f);
    const std::string& shown = form->txtCountDown->GetText();
    // A text is stored only when it differs from the last one stored, so 134 frames shrink to
    // three entries, and a number that came back later would appear as a fourth.
    if (counts.empty() || counts.back() != shown) counts.push_back(shown);
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(over.count, 0);
  EXPECT_TRUE(Shown("CountDownUIForm"));
  // Three more frames make 137, or 2.283 s; the end at 2.25 s is frame 135, just past the loop
  // above.
  Run(0.05);
  // Comparing the whole vector checks both the type and that the event came exactly once.
  EXPECT_EQ(over.ranks, (std::vector<int>{static_cast<int>(c.over)}));
  EXPECT_FALSE(Shown("CountDownUIForm"));
}

INSTANTIATE_TEST_SUITE_P(Props, CountDownTest,
                         ::testing::Values(CountDownCase{true, "AUTO SWIPE CountDown",
                                                         "Hands off: the notes swipe themselves!",
                                                         CountDownOverType::AutoOver},
                                           CountDownCase{false, "Ten times the money", "Swipe as fast as you can!",
                                                         CountDownOverType::X10OVer}));

TEST_F(GameFormsTest, FromThePropButtonTheRunStartsAfterTheCountdownAndLastsFiveSeconds) {
  EventRecorder started, ended;
  RecordType(started);
  RecordType(ended);
  Record(GlobalEventConfig::CountDownOver, started);
  Record(GlobalEventConfig::PropCountDownOver, ended);
  OpenCountDownOnPropUse();
  GameUIForm& hud = ShowHud();
  Engine::GameObject& buttons = hud.btnView->GetGameObject();

  hud.btnView->btnAuto->Press();
  // 132 frames, three short of the countdown's 135; the prop is already spent, but the buttons
  // must stay until the run itself begins.
  Run(2.2);
  EXPECT_EQ(started.count, 0);
  EXPECT_TRUE(buttons.ActiveSelf());
  Run(0.1);  // 2.25 s after the press
  EXPECT_EQ(started.ranks, (std::vector<int>{static_cast<int>(CountDownOverType::AutoOver)}));
  EXPECT_FALSE(buttons.ActiveSelf());
  EXPECT_TRUE(hud.propsCountDownView->IsRunning());
  // The run began about three frames before the last check, so 291 more bring it to about 294 of
  // its 300 frames, and the six after that complete it.
  Run(4.85);
  EXPECT_EQ(ended.count, 0);
  EXPECT_FALSE(buttons.ActiveSelf());
  Run(0.1);
  // The type given when the countdown ended must come back unchanged when the run ends.
  EXPECT_EQ(ended.ranks, started.ranks);
  EXPECT_TRUE(buttons.ActiveSelf());
  EXPECT_TRUE(hud.btnView->IsGrey(GameBtnType::Auto));  // the one prop is used up
}

TEST_F(GameFormsTest, ThePropCountdownLabelReadsFiveToOneAndALongFrameEndsIt) {
  GameUIForm& hud = ShowHud();
  PropsCountDownView& countDown = *hud.propsCountDownView.Get();
  int completions = 0;
  countDown.StartUseProp([&] { ++completions; });
  std::vector<std::string> labels;
  // 290 frames are 4.83 s, long enough to reach the label 1 but short of the end, so the run is
  // still active when it is restarted below.
  for (int frame = 0; frame < 290; ++frame) {
    world.RunFrame(1.f / 60.f);
    const std::string& shown = countDown.txtCountDown->GetText();
    if (labels.empty() || labels.back() != shown) labels.push_back(shown);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  // The fill falls from 1 to 0 over five seconds: 0.2 is one fifth per second, so at 4.83 s about
  // 0.03 is left.
  EXPECT_NEAR(countDown.ImgCounDownFill->fillAmount, 1.f - countDown.CurrTime() * 0.2f, 1e-4f);

  countDown.StartUseProp([&] { ++completions; });
  world.RunFrame(1.f / 60.f);
  // The scene raises the maximum frame time to 10 s; with a limit below five seconds this step
  // would be cut short and the run would not end here.
  world.RunFrame(6.f);  // past the end in one step: ends now, no numbers in between
  EXPECT_FALSE(countDown.IsRunning());
  EXPECT_FALSE(countDown.GetGameObject().ActiveSelf());
  // The 5 is left from the short frame before, which shows that the long one wrote no later
  // number.
  EXPECT_EQ(countDown.txtCountDown->GetText(), "5");
  world.RunFrame(1.f / 60.f);
  EXPECT_EQ(completions, 1);  // the first run was still going when it was restarted
}

// button is the name of the object to tap, and paid is the amount added to the starting 100.
struct GiftCase {
  int giftBoxLv;
  const char* button;
  int paid;
};

class GiftBoxTest : public GameFormsTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftBoxTest, PaysFreeOrDoubleForTheBoxLevelAndCloses) {
  const GiftCase& c = GetParam();
  PlayerInfo record;
  record.moneySum = 100;
  record.giftBoxLv = c.giftBoxLv;
  ShowHud(record);
  Forms().ShowUIForms("GiftBoxUIForm");
  ASSERT_TRUE(Shown("GiftBoxUIForm"));
  Run(0.1);
  Tap(c.button);
  EXPECT_EQ(GameUIFormController::Instance->CurrInfo().moneySum, 100 + c.paid);
  EXPECT_EQ(DataManager::Instance().playerInfo.moneySum, 100 + c.paid);
  EXPECT_FALSE(Shown("GiftBoxUIForm"));
}

// The amounts follow 2000 per box level, doubled for the second button: level 3 gives 6000 free,
// level 4 gives 2 * 8000 = 16000.
INSTANTIATE_TEST_SUITE_P(Boxes, GiftBoxTest,
                         ::testing::Values(GiftCase{2, "FreeClick", 4000}, GiftCase{2, "DoubleClick", 8000},
                                           GiftCase{3, "FreeClick", 6000}, GiftCase{4, "DoubleClick", 16000}));

TEST_F(GameFormsTest, AGiftThatWouldOverflowTheSumPaysNothingAndStillCloses) {
  PlayerInfo record;
  // Only 10 below the largest 32-bit value, so the free 4000 would not fit, and the doubled 8000
  // still less.
  record.moneySum = std::numeric_limits<std::int32_t>::max() - 10;
  record.giftBoxLv = 2;
  ShowHud(record);
  Forms().ShowUIForms("GiftBoxUIForm");
  auto* gift = LoadedForm<GiftBoxUIForm>("GiftBoxUIForm");
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->freeClick->GetText(), "No thanks, just +4000");
  gift->OnDoubleClick();
  EXPECT_EQ(GameUIFormController::Instance->CurrInfo().moneySum, record.moneySum);
  EXPECT_FALSE(Shown("GiftBoxUIForm"));
}

TEST_F(GameFormsTest, TheBandFormShowsTheRecordsBandForTwoSecondsOfScaledTime) {
  PlayerInfo record;
  record.moneyStringIndex = 9;
  record.moneyValueLv = 80;
  // The record is set directly, with no HUD shown, so the form has to work from DataManager alone.
  DataManager::Instance().playerInfo = record;
  Forms().ShowUIForms("GetMoneyStringUIForm");
  auto* form = LoadedForm<GetMoneyStringUIForm>("GetMoneyStringUIForm");
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->imgGetString->Sprite(), nullptr);
  EXPECT_EQ(form->imgGetString->Sprite()->Name(), "9");  // pictures are named after their file
  EXPECT_EQ(form->imgGetString->GetGameObject().GetComponentInChildren<Engine::Text>()->GetText(), "80");
  Engine::Time::SetTimeScale(0.f);
  Run(3.0);
  EXPECT_TRUE(Shown("GetMoneyStringUIForm"));
  Engine::Time::SetTimeScale(1.f);
  // 114 frames, then nine more below: 123 in all, which puts the two-second end at frame 120
  // between the two checks. The 180 frames at time scale zero must not count.
  Run(1.9);
  EXPECT_TRUE(Shown("GetMoneyStringUIForm"));
  Run(0.15);
  EXPECT_FALSE(Shown("GetMoneyStringUIForm"));
}

}  // namespace
}  // namespace GameViewsTests
