// The HUD form and its controller over the real template: bindings, button greying, the
// eleven-digit counter, level price and band, stage change, props and tap progress.
#include <limits>
#include <string>

#include "framework/events/ReferencePool.h"
#include "framework/util/CommonTools.h"
#include "game/events/ChangeBgEventArgs.h"
#include "game/events/CountDownOverEventArgs.h"
#include "game/events/DrawoutMoneyEventArgs.h"
#include "game/events/GetGiftBoxEventArgs.h"
#include "game/events/PropCountDownOverEventArgs.h"
#include "tests/game/views/GameViewsScene.h"

namespace GameViewsTests {
namespace {

using Qorvin::GlobalEventConfig;

// Checks that the HUD's labels, grey states and counter agree with the player record while its
// controller changes that record. A test fills a PlayerInfo, shows the HUD over it, then acts
// through a button press, a thrown event or a direct controller call. The result is read in up to
// three places: the controller's current record, the copy held by DataManager, and the views.
// Recorders subscribed beforehand count the events thrown on the way. The HUD must be shown before
// the controller is used, and scrolling digits and moving bars need frames to run before they are
// read.
class HudTest : public GameViewsScene {
 protected:
  // Dereferences the controller pointer unchecked, so call it only after ShowHud.
  GameUIFormController& Hud() { return *GameUIFormController::Instance; }
  std::string Label(const Engine::Handle<Engine::Text>& label) { return label.Get()->GetText(); }
  // Joins the slots from left to right, slot 0 being the highest place, and keeps the leading
  // zeros, so the result has one character per slot.
  std::string Counter(GameUIForm& hud) {
    std::string digits;
    for (int i = 0; i < ResidueGroupView::GroupSize; ++i) digits += hud.residueGroupView->SlotText(i);
    return digits;
  }
  bool Grey(GameUIForm& hud, GameBtnType type) { return hud.btnView->IsGrey(type); }
  bool ImageGrey(const Engine::Handle<Engine::Image>& image) { return image.Get()->IsGrey(); }
  // Reaches the controller through the event, as a listener, not by a direct call; multiple scales
  // what one swipe pays and uses up.
  void Swipe(int multiple = 1) {
    auto args = Qorvin::ReferencePool::Acquire<DrawoutMoneyEventArgs>();
    args->Fill(multiple);
    Events().Throw(this, std::move(args));
  }
};

TEST_F(HudTest, ShowsTheRecordAndGreysWhatCannotBeUsed) {
  PlayerInfo record;
  // One below the level 1 price of 60, so that a single coin decides whether level up is allowed.
  record.moneySum = 59;
  record.haveAutoPropsCount = 0;
  record.haveX10PropsCount = 3;
  GameUIForm& hud = ShowHud(record);

  EXPECT_EQ(GameUIFormController::Instance, hud.Controller());
  EXPECT_EQ(Label(hud.txtMoneySum), Qorvin::CommonTools::NumUnit(59));
  EXPECT_EQ(Label(hud.txtAutoLv), "X0");
  EXPECT_EQ(Label(hud.txtUpLv), "Lv.1");
  EXPECT_EQ(Label(hud.txtPay), "60");
  EXPECT_EQ(Label(hud.txtX10Value), "X3");
  EXPECT_EQ(Label(hud.txtSwipeSpeed), "0/s");
  Run(0.6);  // the first digit scrolls up from the 0 the counter started with
  EXPECT_EQ(Counter(hud), "00000000100");

  EXPECT_TRUE(Grey(hud, GameBtnType::Auto));
  EXPECT_TRUE(ImageGrey(hud.btnView->imgAuto));
  EXPECT_TRUE(ImageGrey(hud.btnView->btnAutoBg));
  EXPECT_TRUE(Grey(hud, GameBtnType::UpLv));  // 59 < 60
  EXPECT_TRUE(ImageGrey(hud.btnView->imgArr));
  EXPECT_FALSE(Grey(hud, GameBtnType::X10));
  EXPECT_FALSE(ImageGrey(hud.btnView->imgX10));

  // The first change that reaches the price enables level up.
  EXPECT_TRUE(Hud().SetMoneySum(1));
  // SetMoneySum adds its argument: 59 + 1 = 60 equals the price, and equal is enough.
  EXPECT_FALSE(Grey(hud, GameBtnType::UpLv));
  EXPECT_FALSE(ImageGrey(hud.btnView->imgBg));
  Hud().SetSwipeSpeed(125);
  EXPECT_EQ(Label(hud.txtSwipeSpeed), "125/s");
}

// level and band are the state before the press, the expect fields the state after it; expectPay
// is the price of the following level, not the one just paid.
struct LevelCase {
  int level, band, expectLevel, expectBand, expectPay;
  bool bandEvent;
  const char* payShown;  // as the balance shows money
};

class HudLevelUpTest : public HudTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(HudLevelUpTest, PaysThePriceAndAdvancesTheBandEveryTenLevels) {
  const LevelCase& c = GetParam();
  EventRecorder band, levelUp;
  Record(GlobalEventConfig::ChangeMoneyString, band);
  Record(GlobalEventConfig::MoneyValueUp, levelUp);
  PlayerInfo record;
  record.moneyValueLv = c.level;
  record.moneyStringIndex = c.band;
  // The price plus 5 leaves exactly 5 after the press, which is below the next price in each case,
  // so the button must turn grey again.
  record.moneySum = PlayerInfo::ComputeUpLvPay(c.level) + 5;
  GameUIForm& hud = ShowHud(record);
  ASSERT_FALSE(Grey(hud, GameBtnType::UpLv));
  hud.btnView->btnUp->Press();

  const PlayerInfo& now = Hud().CurrInfo();
  EXPECT_EQ(now.moneySum, 5);
  EXPECT_EQ(now.moneyValueLv, c.expectLevel);
  EXPECT_EQ(now.moneyStringIndex, c.expectBand);
  EXPECT_EQ(Hud().bindablePay.Value(), c.expectPay);
  EXPECT_EQ(Label(hud.txtPay), c.payShown);
  EXPECT_EQ(Label(hud.txtUpLv), "Lv." + std::to_string(c.expectLevel));
  EXPECT_TRUE(Grey(hud, GameBtnType::UpLv));
  // The band event belongs only to levels that reach a multiple of ten, while the level-up event
  // comes with each level gained.
  EXPECT_EQ(band.count, c.bandEvent ? 1 : 0);
  EXPECT_EQ(levelUp.count, 1);
  EXPECT_EQ(DataManager::Instance().playerInfo, now);  // saved whole

  // Too little money now: a second press changes nothing and throws nothing.
  hud.btnView->btnUp->Press();
  // Goes past the greyed button straight to the controller, so the count of level-up events also
  // tests the controller's own refusal.
  Hud().SetUpLvAndPay(1);
  EXPECT_EQ(Hud().CurrInfo(), now);
  EXPECT_EQ(levelUp.count, 1);
}

// Prices are 60 times the level squared: 60 * 2 * 2 = 240 at level 2, 60 * 90 * 90 = 486000 at
// level 90. Label text changes form for the large ones, 384000 being shown as 384.00K.
INSTANTIATE_TEST_SUITE_P(Levels, HudLevelUpTest,
                         ::testing::Values(LevelCase{1, 1, 2, 1, 240, false, "240"},  // pays 60
                                           LevelCase{9, 1, 10, 2, 6000, true, "6000"},  // pays 4860
                                           LevelCase{79, 8, 80, 9, 384000, true, "384.00K"},
                                           LevelCase{89, 9, 90, 1, 486000, true, "486.00K"}));  // band 9 -> 1

// count is the stock at the start and amount the change asked for, negative for a use; expect is
// the stock after limiting to 0 to 10.
struct PropCase {
  bool x10;
  int count, amount, expect;
  bool useEvent;
};

class HudPropTest : public HudTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(HudPropTest, CountsStayBetweenZeroAndTen) {
  const PropCase& c = GetParam();
  PlayerInfo record;
  // The other prop starts at 5, away from both limits, so a change written to the wrong one would
  // show in either direction.
  record.haveAutoPropsCount = c.x10 ? 5 : c.count;
  record.haveX10PropsCount = c.x10 ? c.count : 5;
  EventRecorder used;
  // No stock is ever negative, so -1 means the handler has not run.
  int countSeenByHandler = -1;
  used.onThrow = [&](Qorvin::GlobalEventArgs&) {
    countSeenByHandler = c.x10 ? Hud().CurrInfo().haveX10PropsCount : Hud().CurrInfo().haveAutoPropsCount;
  };
  Record(c.x10 ? GlobalEventConfig::ClickX10 : GlobalEventConfig::ClickAuto, used);
  GameUIForm& hud = ShowHud(record);
  if (c.x10) {
    Hud().SetX10Value(c.amount);
  } else {
    Hud().SetAutoLv(c.amount);
  }
  const PlayerInfo& now = Hud().CurrInfo();
  EXPECT_EQ(c.x10 ? now.haveX10PropsCount : now.haveAutoPropsCount, c.expect);
  EXPECT_EQ(c.x10 ? now.haveAutoPropsCount : now.haveX10PropsCount, 5);
  // Only a use that finds stock throws: gaining a prop is silent, and so is a use at zero.
  EXPECT_EQ(used.count, c.useEvent ? 1 : 0);
  if (c.useEvent) {
    EXPECT_EQ(countSeenByHandler, c.count);  // thrown before the count changes
  }
  EXPECT_EQ(Label(c.x10 ? hud.txtX10Value : hud.txtAutoLv), "X" + std::to_string(c.expect));
  EXPECT_EQ(Grey(hud, c.x10 ? GameBtnType::X10 : GameBtnType::Auto), c.expect == 0);
  EXPECT_EQ(DataManager::Instance().playerInfo, now);
}

// Each limit is met from both sides: 1 - 1 reaches 0 and 0 - 1 stays there, 9 + 1 reaches 10 and
// 10 + 1 stays there.
INSTANTIATE_TEST_SUITE_P(Props, HudPropTest,
                         ::testing::Values(PropCase{false, 1, -1, 0, true}, PropCase{true, 1, -1, 0, true},
                                           PropCase{false, 0, -1, 0, false}, PropCase{true, 0, -1, 0, false},
                                           PropCase{false, 10, 1, 10, false}, PropCase{true, 9, 1, 10, false},
                                           PropCase{true, 10, 1, 10, false}));

// Each press must take one prop from its own stock; the second X10 press finds none left and must
// neither throw nor push the count below zero.
TEST_F(HudTest, ThePropButtonsUseOneProp) {
  EventRecorder x10, autoSwipe;
  Record(GlobalEventConfig::ClickX10, x10);
  Record(GlobalEventConfig::ClickAuto, autoSwipe);
  GameUIForm& hud = ShowHud();  // one of each
  hud.btnView->btnX10->Press();
  hud.btnView->btnX10->Press();  // greyed: no click
  hud.btnView->btnAuto->Press();
  EXPECT_EQ(x10.count, 1);
  EXPECT_EQ(autoSwipe.count, 1);
  EXPECT_EQ(Hud().CurrInfo().haveX10PropsCount, 0);
  EXPECT_EQ(Hud().CurrInfo().haveAutoPropsCount, 0);
}

// before and after are whole records, so a swipe that touched a field it should leave alone fails
// the comparison too.
struct StageCase {
  PlayerInfo before;
  int multiple;
  PlayerInfo after;
  bool stageEvent;
};

// Fields not named here keep the PlayerInfo defaults on both sides of a case. amount is what is
// still left of the stage, not its full size.
PlayerInfo Stage(int lv, int amount, int bg, int skin, int autoProps = 1, int x10Props = 1, int level = 1, int money = 0) {
  PlayerInfo info;
  info.disNextLevelLv = lv;
  info.disNextLevelAmount = amount;
  info.bgIndex = bg;
  info.realMoneyIndex = skin;
  info.haveAutoPropsCount = autoProps;
  info.haveX10PropsCount = x10Props;
  info.moneyValueLv = level;
  info.moneySum = money;
  return info;
}

class HudStageTest : public HudTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(HudStageTest, ASwipePaysAndUsesUpTheStage) {
  const StageCase& c = GetParam();
  EventRecorder stage;
  int skinSeenByHandler = 0;
  // Reads the saved record, not the controller's, at the moment of the throw; a save made after
  // the event would give the old skin here.
  stage.onThrow = [&](Qorvin::GlobalEventArgs&) { skinSeenByHandler = DataManager::Instance().playerInfo.realMoneyIndex; };
  Record(GlobalEventConfig::ChangeBg, stage);
  ShowHud(c.before);
  Swipe(c.multiple);
  EXPECT_EQ(Hud().CurrInfo(), c.after);
  EXPECT_EQ(DataManager::Instance().playerInfo, c.after);
  EXPECT_EQ(stage.count, c.stageEvent ? 1 : 0);
  if (c.stageEvent) {
    EXPECT_EQ(skinSeenByHandler, c.after.realMoneyIndex);  // saved before the throw
  }
}

// A swipe is worth the money level times the multiple: level 3 at multiple 10 adds 30 to the money
// and takes 30 from the stage, 100 to 70. When the stage is used up, the next needs 100 times its
// number squared, so stage 4 starts at 1600, and each prop gains one, up to 10. Level 9 at
// multiple 10 still pays the full 90 though only 5 were left. Background and skin step separately,
// through 1 to 3 and 1 to 7.
INSTANTIATE_TEST_SUITE_P(
    Stages, HudStageTest,
    ::testing::Values(
        StageCase{Stage(1, 100, 1, 1, 1, 1, 3, 10), 1, Stage(1, 97, 1, 1, 1, 1, 3, 13), false},
        StageCase{Stage(1, 100, 1, 1, 1, 1, 3, 10), 10, Stage(1, 70, 1, 1, 1, 1, 3, 40), false},
        StageCase{Stage(1, 1, 1, 1), 1, Stage(2, 400, 2, 2, 2, 2, 1, 1), true},
        StageCase{Stage(1, 5, 1, 1, 1, 1, 9, 0), 10, Stage(2, 400, 2, 2, 2, 2, 9, 90), true},  // surplus lost
        StageCase{Stage(2, 1, 2, 2), 1, Stage(3, 900, 3, 3, 2, 2, 1, 1), true},
        StageCase{Stage(3, 1, 3, 3), 1, Stage(4, 1600, 1, 4, 2, 2, 1, 1), true},   // background 3 -> 1
        StageCase{Stage(7, 1, 1, 7), 1, Stage(8, 6400, 2, 1, 2, 2, 1, 1), true},   // skin 7 -> 1
        StageCase{Stage(4, 1, 1, 4, 10, 3), 1, Stage(5, 2500, 2, 5, 10, 4, 1, 1), true}));  // full stock

TEST_F(HudTest, ACompletedStageGrantsPropsAndUngreysTheirButtons) {
  // One unit left and no props: a single swipe at level 1 completes the stage, and its grant is
  // the only source of stock.
  PlayerInfo record = Stage(1, 1, 1, 1, 0, 0);
  GameUIForm& hud = ShowHud(record);
  ASSERT_TRUE(Grey(hud, GameBtnType::Auto));
  ASSERT_TRUE(Grey(hud, GameBtnType::X10));
  Swipe();
  EXPECT_FALSE(Grey(hud, GameBtnType::Auto));
  EXPECT_FALSE(Grey(hud, GameBtnType::X10));
  EXPECT_EQ(Label(hud.txtAutoLv), "X1");
}

TEST_F(HudTest, TheCounterIsRightAlignedInElevenSlotsAndScrollsChangedDigits) {
  PlayerInfo record;
  record.disNextLevelAmount = 100;
  GameUIForm& hud = ShowHud(record);
  Run(0.6);
  EXPECT_EQ(Counter(hud), "00000000100");
  // The argument is subtracted from what is left, so a negative one, as used further down, raises
  // the number.
  Hud().SetResidueGroupValue(63);  // 100 -> 37: the number loses a digit
  Run(0.6);
  EXPECT_EQ(Counter(hud), "00000000037");
  Hud().SetResidueGroupValue(-1234567853);  // 37 -> 1234567890, ten digits
  Run(0.6);
  EXPECT_EQ(Counter(hud), "01234567890");
}

// A stage change from 5 left to 1600: every slot scrolls from the digit its own place held, so
// no frame shows a number like 3600 that neither value has. Then a number that loses digits and
// one that gains them.
TEST_F(HudTest, EverySlotScrollsFromTheDigitOfItsOwnPlace) {
  PlayerInfo record;
  // The first step of the loop uses up this stage, which makes the target 1600 without setting it
  // by hand.
  record.disNextLevelLv = 3;  // the next stage needs 1600
  record.disNextLevelAmount = 5;
  GameUIForm& hud = ShowHud(record);
  Run(0.6);
  // Matches the eleven slots. An int that is not negative has at most ten digits, so the padding
  // length stays above zero.
  const auto padded = [](int value) {
    const std::string digits = std::to_string(value);
    return std::string(11 - digits.size(), '0') + digits;
  };
  // The steps depend on their order: each starts from the number the one before ended on, and its
  // 40 frames let the scroll finish first.
  for (const int after : {1600, 37, 1234567}) {
    const int before = Hud().CurrInfo().disNextLevelAmount;
    SCOPED_TRACE(std::to_string(before) + " -> " + std::to_string(after));
    const std::string from = padded(before), to = padded(after);
    ASSERT_EQ(Counter(hud), from);
    // Taking 5 from 5 completes the stage and brings in 1600. The other steps subtract the
    // difference: 1600 - 1563 = 37, then 37 + 1234530 = 1234567.
    Hud().SetResidueGroupValue(before == 5 ? 5 : before - after);
    ASSERT_EQ(Hud().CurrInfo().disNextLevelAmount, after);
    EXPECT_EQ(Counter(hud), from) << "the scroll starts from what was shown";
    for (int frame = 0; frame < 40; ++frame) {
      world.RunFrame(1.f / 60.f);
      const std::string shown = Counter(hud);
      ASSERT_EQ(shown.size(), 11u);
      for (std::size_t slot = 0; slot < 11; ++slot) {
        // Bounds are per slot, not for the whole number. From 5 to 1600 the thousands may show
        // only 0 or 1, the hundreds 0 to 6, the tens 0 and the units 0 to 5, so 3600 fails on its
        // first digit.
        const char low = std::min(from[slot], to[slot]), high = std::max(from[slot], to[slot]);
        EXPECT_TRUE(shown[slot] >= low && shown[slot] <= high) << "frame " << frame << ": " << shown;
      }
    }
    EXPECT_EQ(Counter(hud), to);
  }
}

TEST_F(HudTest, AScrollingSlotCountsThroughTheDigitsBetween) {
  PlayerInfo record;
  record.disNextLevelAmount = 9;
  GameUIForm& hud = ShowHud(record);
  Hud().SetResidueGroupValue(8);  // 9 -> 1 in the last slot
  std::vector<std::string> seen;
  for (int frame = 0; frame < 40; ++frame) {
    world.RunFrame(1.f / 60.f);
    // Slot 10 is the last of the eleven, the units.
    const std::string shown(hud.residueGroupView->SlotText(10));
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
  }
  // At least four different digits must have been seen, so a jump straight from 9 to 1 fails.
  EXPECT_GT(seen.size(), 3u);
  EXPECT_EQ(seen.back(), "1");
  // Sorted when read backwards means the digits never rise on the way down. The texts are single
  // characters, so comparing them as strings orders them as numbers.
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
}

TEST_F(HudTest, AMoneySumThatWouldLeaveTheRangeIsRefused) {
  PlayerInfo record;
  record.moneySum = std::numeric_limits<std::int32_t>::max() - 5;
  ShowHud(record);
  EXPECT_FALSE(Hud().SetMoneySum(6));
  // The largest value less 5, plus the smallest int, gives -6: no overflow, but a sum below zero,
  // which is refused as well.
  EXPECT_FALSE(Hud().SetMoneySum(std::numeric_limits<int>::min()));
  EXPECT_EQ(Hud().CurrInfo().moneySum, std::numeric_limits<std::int32_t>::max() - 5);
  // Lands exactly on the largest value, which is still allowed; the refusals before it must have
  // left the sum unchanged for this to fit.
  EXPECT_TRUE(Hud().SetMoneySum(5));
  EXPECT_EQ(DataManager::Instance().playerInfo.moneySum, std::numeric_limits<std::int32_t>::max());
}

TEST_F(HudTest, GiftBoxesWithPacingOffNeedTenTimesTheirLevelInTaps) {
  EventRecorder gifts;
  Record(GlobalEventConfig::GetGiftBox, gifts);
  GameUIForm& hud = ShowHud();
  std::vector<int> giftTaps;
  for (int tap = 1; tap <= 60; ++tap) {
    const int before = gifts.count;
    Hud().SetProgressValue();
    if (gifts.count != before) giftTaps.push_back(tap);
  }
  // The tap count starts again after each gift and the box level goes up by one: 10 taps for level
  // 1, 20 more for level 2, 30 more for level 3.
  EXPECT_EQ(giftTaps, (std::vector<int>{10, 30, 60}));
  EXPECT_EQ(Hud().CurrInfo().giftBoxLv, 4);
  EXPECT_EQ(Hud().CurrInfo().alreadyClickCount, 0);
  Hud().SetProgressValue();
  // The bar moves to its new value over several frames, so it is read after 36 of them. One tap at
  // level 4 is 1 of 40.
  Run(0.6);
  EXPECT_FLOAT_EQ(hud.progress->commonFill->fillAmount, 1.f / 40.f);
  EXPECT_EQ(DataManager::Instance().playerInfo, Hud().CurrInfo());
}

TEST_F(HudTest, WithPacingOnEveryThirtyTapsEarnTenTwentyAndThirtyRanks) {
  // Overrides the setting made by the fixture, whose destructor switches pacing off again so that
  // later tests do not inherit it.
  PPSystem pacingOn(true);
  EventRecorder gifts;
  gifts.onThrow = [&](Qorvin::GlobalEventArgs& e) {
    gifts.ranks.push_back(static_cast<int>(static_cast<GetGiftBoxEventArgs&>(e).ppRankType));
  };
  Record(GlobalEventConfig::GetGiftBox, gifts);
  PlayerInfo record;
  record.onPPClickCount = 28;
  GameUIForm& hud = ShowHud(record);
  EXPECT_TRUE(hud.progress->UsesPacing());
  // Two taps finish the cycle that began at 28, and the other 30 make one full cycle, which
  // returns the count to 0.
  for (int tap = 0; tap < 32; ++tap) Hud().SetProgressValue();
  // 28 -> 29, then 29 -> 0 (T30), then taps 10, 20 and 30 of the next cycle.
  EXPECT_EQ(gifts.ranks, (std::vector<int>{static_cast<int>(GetPPGiftBoxType::T30), static_cast<int>(GetPPGiftBoxType::T10),
                                           static_cast<int>(GetPPGiftBoxType::T20), static_cast<int>(GetPPGiftBoxType::T30)}));
  EXPECT_EQ(Hud().CurrInfo().onPPClickCount, 0);
  // Box level and ordinary tap count stay at their starting values, since paced taps are counted
  // separately.
  EXPECT_EQ(Hud().CurrInfo().giftBoxLv, 1);
  EXPECT_EQ(Hud().CurrInfo().alreadyClickCount, 0);
}

TEST_F(HudTest, TheBarFollowsThePacingSwitchOnceItIsSet) {
  PlayerInfo record;
  // Both bars are meant to stand at half, 15 of 30 and 5 of 10, so the fill amount alone cannot
  // tell them apart; currFill and the alphas do.
  record.onPPClickCount = 15;
  record.alreadyClickCount = 5;
  GameUIForm& hud = ShowHud(record);
  ProgressCanvasView& bar = *hud.progress.Get();
  Run(0.6);
  EXPECT_EQ(bar.currFill, bar.commonFill);
  EXPECT_FLOAT_EQ(bar.commonFill->fillAmount, 0.5f);
  EXPECT_EQ(bar.ppPro->alpha, 0.f);
  EXPECT_FALSE(bar.ppPro->BlocksRaycasts());

  // The HUD is already up when the switch changes, so the bar has to notice it while running and
  // not only when it is shown.
  PPSystem pacingOn(true);  // what the swipe loop's start does
  Run(0.6);
  EXPECT_EQ(bar.currFill, bar.ppFill);
  EXPECT_EQ(bar.commonPro->alpha, 0.f);
  EXPECT_FALSE(bar.commonPro->Interactable());
  EXPECT_EQ(bar.ppPro->alpha, 1.f);
  EXPECT_FLOAT_EQ(bar.ppFill->fillAmount, 0.5f);  // 15 / 30
}

TEST_F(HudTest, APropRunHidesTheButtonsForFiveSecondsAndReportsItsEnd) {
  EventRecorder over;
  over.onThrow = [&](Qorvin::GlobalEventArgs& e) {
    over.ranks.push_back(static_cast<int>(static_cast<PropCountDownOverEventArgs&>(e).overType));
  };
  Record(GlobalEventConfig::PropCountDownOver, over);
  GameUIForm& hud = ShowHud();
  Engine::GameObject& buttons = hud.btnView->GetGameObject();
  Engine::GameObject& countDown = hud.propsCountDownView->GetGameObject();
  EXPECT_FALSE(countDown.ActiveSelf());

  // Throws the end of the countdown directly, so the run is tested without the countdown form.
  auto args = Qorvin::ReferencePool::Acquire<CountDownOverEventArgs>();
  args->Fill(CountDownOverType::X10OVer);
  Events().Throw(this, std::move(args));
  EXPECT_FALSE(buttons.ActiveSelf());
  EXPECT_TRUE(countDown.ActiveSelf());
  // 294 frames, then 12 more below, which places the end at frame 300 between the two checks.
  Run(4.9);
  EXPECT_FALSE(buttons.ActiveSelf());
  EXPECT_EQ(over.count, 0);
  Run(0.2);
  EXPECT_TRUE(buttons.ActiveSelf());
  EXPECT_FALSE(countDown.ActiveSelf());
  EXPECT_EQ(over.ranks, (std::vector<int>{static_cast<int>(CountDownOverType::X10OVer)}));
}

}  // namespace
}  // namespace GameViewsTests
