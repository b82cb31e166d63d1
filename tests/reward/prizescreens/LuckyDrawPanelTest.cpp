// Both lucky draws in the game scene's setup, a video at a time: what a draw pays, when the start
// button comes back, a draw cut short by closing, and items whose answer is refused.
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prizescreens/CollectPrizePanel.h"
#include "reward/prizescreens/LuckyDrawItemUI.h"
#include "reward/prizescreens/PrizeCenter2LuckyDrawPanel.h"
#include "reward/prizescreens/PrizeCenterPanel.h"
#include "reward/prizescreens/PrizeLuckyDrawPanel.h"
#include "reward/prizescreens/PrizeMode2LuckyDrawItemUI.h"
#include "tests/reward/prizescreens/PrizeScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace PrizeScreenTests {
namespace {

class LuckyDrawPanelTest : public PrizeScene {
 protected:
  // Taps start, watches the video to its end and checks the draw has begun.
  void StartDraw(LuckyDrawPanel& panel) {
    Tap(panel.StartDrawBtnBtn->GetGameObject());
    ASSERT_TRUE(RunUntil([this] { return VideoShowing(); }));
    EXPECT_FALSE(panel.IsDrawing()) << "no draw before the video has paid out";
    EndVideo(true);
    ASSERT_TRUE(panel.IsDrawing());
    EXPECT_FALSE(panel.StartDrawBtnBtn->IsInteractable());
  }
  // Game seconds until the draw ends (bounded).
  double RunDraw(LuckyDrawPanel& panel) {
    const double start = Engine::Time::ScaledTime();
    while (panel.IsDrawing() && Engine::Time::ScaledTime() - start < 12.0) RunFrames(1, Frame);
    return Engine::Time::ScaledTime() - start;
  }
  static float TotalCash() {
    return Cash(CurrencyName::USD) + Cash(CurrencyName::Amazon) + Cash(CurrencyName::GIFT);
  }
};

// Mode 1, from the prize center's button: the ring shows the prizes in list order, the draw runs
// 9 to 11 s and the collect prize panel shows pieces of the prize the box stopped on, credited at
// once; the start button comes back when that panel hides, and the prize center updates when the
// draw panel closes.
TEST_F(LuckyDrawPanelTest, ADrawPaysPiecesOfThePrizeItStopsOn) {
  SetCash(CurrencyName::GIFT, 2.f);
  PrizeCenterPanel& center = PrizeCenterPanel::ShowPanel();
  Run(0.1f);
  Tap(center.LuckyDrawEntryBtnBtn->GetGameObject());
  PrizeLuckyDrawPanel& draw = PrizeLuckyDrawPanel::Panel();
  ASSERT_TRUE(draw.isShowIng);
  Run(0.5f);
  for (std::size_t i = 0; i < draw.luckyDrawItemUis.size(); ++i) {
    EXPECT_EQ(draw.luckyDrawItemUis[i]->prizeNameText->GetText(), TestPrizes()[i].name);
  }
  EXPECT_EQ(draw.SelectedItem(), 0);
  EXPECT_TRUE(draw.StartDrawBtnBtn->IsInteractable());

  StartDraw(draw);
  const double seconds = RunDraw(draw);
  EXPECT_GE(seconds, 9.0);
  EXPECT_LE(seconds, 10.9 + 0.2);
  CollectPrizePanel& collect = CollectPrizePanel::Panel();
  ASSERT_TRUE(collect.isShowIng);
  const LuckyDrawItemUI& stopped = *draw.luckyDrawItemUis[static_cast<std::size_t>(draw.SelectedItem())];
  ASSERT_TRUE(collect.Prize().has_value());
  EXPECT_EQ(collect.Prize()->prizeName, stopped.prizeConfig->prizeName);
  // The draw is random: the one prize under an occasion the GIFT rules refuse pays nothing.
  if (stopped.prizeConfig->prizeName == "Laptop") {
    EXPECT_FALSE(collect.Result()->canShow);
    EXPECT_FLOAT_EQ(Cash(CurrencyName::GIFT), 2.f);
  } else {
    ASSERT_TRUE(collect.Result()->canShow);
    EXPECT_FLOAT_EQ(Cash(CurrencyName::GIFT), 2.f + collect.Result()->value);
  }
  EXPECT_FALSE(draw.StartDrawBtnBtn->IsInteractable()) << "off until the collect prize panel hides";

  Tap(collect.GetBtnBtn->GetGameObject());
  Run(1.f);
  EXPECT_FALSE(collect.isShowIng);
  EXPECT_TRUE(draw.StartDrawBtnBtn->IsInteractable());
  Tap(draw.CloseBtnBtn->GetGameObject());
  Run(0.1f);
  EXPECT_EQ(center.prizeProgressUis[0]->progressText->GetText(),
            CurrencyManager::CovertToDisplayString(Cash(CurrencyName::GIFT)) + "/10");
}

// Closing during a draw ends it: nothing is paid, ever; the next showing starts afresh from
// item 0 with the start button on. A video that pays out after the panel closed starts nothing.
TEST_F(LuckyDrawPanelTest, AClosedDrawPaysNothing) {
  PrizeLuckyDrawPanel& draw = PrizeLuckyDrawPanel::ShowPanel();
  Run(0.5f);
  StartDraw(draw);
  Run(4.f);
  EXPECT_NE(draw.SelectedItem(), -1);
  Tap(draw.CloseBtnBtn->GetGameObject());
  Run(12.f);
  EXPECT_FALSE(draw.isShowIng);
  EXPECT_FALSE(draw.IsDrawing());
  EXPECT_FALSE(CollectPrizePanel::Panel().isShowIng);
  EXPECT_EQ(TotalCash(), 0.f);

  PrizeLuckyDrawPanel::ShowPanel();
  Run(0.5f);
  EXPECT_EQ(draw.SelectedItem(), 0);
  EXPECT_TRUE(draw.StartDrawBtnBtn->IsInteractable());

  Tap(draw.StartDrawBtnBtn->GetGameObject());
  ASSERT_TRUE(RunUntil([this] { return VideoShowing(); }));
  draw.Hide();
  EndVideo(true);
  Run(12.f);
  EXPECT_FALSE(draw.IsDrawing());
  EXPECT_FALSE(CollectPrizePanel::Panel().isShowIng);
  EXPECT_EQ(TotalCash(), 0.f);
}

// Every prize paid under an occasion the rules refuse: the draw still ends on the panel, which
// names the prize without an amount, and nothing is credited.
TEST_F(LuckyDrawPanelTest, ARefusedPrizeShowsNoAmountAndPaysNothing) {
  PrizeCenterManager& prizes = *PrizeCenterManager::Instance();
  for (PrizeConfig& prize : prizes.prizeConfigs) prize.eventName = RdmEventName::FreePP;
  PrizeLuckyDrawPanel& draw = PrizeLuckyDrawPanel::ShowPanel();
  Run(0.5f);
  StartDraw(draw);
  RunDraw(draw);
  CollectPrizePanel& collect = CollectPrizePanel::Panel();
  ASSERT_TRUE(collect.isShowIng);
  EXPECT_EQ(collect.PrizeDesTextText()->GetText(), collect.Prize()->prizeName + " Puzzle");
  EXPECT_EQ(TotalCash(), 0.f);
  Tap(collect.GetBtnBtn->GetGameObject());
  Run(1.f);
  EXPECT_TRUE(draw.StartDrawBtnBtn->IsInteractable());
}

// Mode 2: each item shows its prefix and the amount it offers; a draw pays the stopped item's
// offer in its currency, brings the start button back and lets every item ask again.
TEST_F(LuckyDrawPanelTest, AMode2DrawPaysTheOfferOfTheItemItStopsOn) {
  PrizeCenter2LuckyDrawPanel& draw = PrizeCenter2LuckyDrawPanel::ShowPanel();
  Run(0.5f);
  std::map<int, RdmNS::CanShowResult> offers;
  for (std::size_t i = 0; i < draw.luckyDrawItemUis.size(); ++i) {
    const PrizeMode2LuckyDrawItemUI& item = *draw.luckyDrawItemUis[i];
    ASSERT_TRUE(item.result.has_value());
    offers[static_cast<int>(i)] = *item.result;
    const std::string expected =
        item.HasReward() ? item.preStr + CurrencyManager::CovertToDisplayString(item.result->value) : "";
    EXPECT_EQ(item.valueText->GetText(), expected) << i;
  }
  StartDraw(draw);
  RunDraw(draw);
  const int stopped = draw.SelectedItem();
  const PrizeMode2LuckyDrawItemUI& item = *draw.luckyDrawItemUis[static_cast<std::size_t>(stopped)];
  const float paid = offers[stopped].canShow ? offers[stopped].value : 0.f;
  EXPECT_NEAR(Cash(item.luckyDrawCurrencyName), paid, 1e-4f) << "item " << stopped;
  EXPECT_NEAR(TotalCash(), paid, 1e-4f);
  EXPECT_TRUE(draw.StartDrawBtnBtn->IsInteractable());
  EXPECT_EQ(draw.isShowIng, true);
}

// The mended fault: an item whose answer is refused (here the one-piece GIFT occasion, cooling
// down after its first answer) shows no amount rather than offering a prize that pays 0, and a
// draw that stops on a refused item pays nothing.
TEST_F(LuckyDrawPanelTest, Mode2ItemsWithARefusedAnswerShowNoAmountAndPayNothing) {
  PrizeCenter2LuckyDrawPanel& draw = PrizeCenter2LuckyDrawPanel::ShowPanel();
  Run(0.5f);
  PrizeMode2LuckyDrawItemUI& cooling = *draw.luckyDrawItemUis[2];
  ASSERT_EQ(cooling.luckyDrawEventName, RdmEventName::GiftRv);
  EXPECT_EQ(cooling.valueText->GetText(), "X1");
  draw.Hide();
  PrizeCenter2LuckyDrawPanel::ShowPanel();
  Run(0.5f);
  EXPECT_FALSE(cooling.HasReward());
  EXPECT_EQ(cooling.valueText->GetText(), "");

  for (const auto& item : draw.luckyDrawItemUis) item->luckyDrawEventName = RdmEventName::FreeAm;
  for (const auto& item : draw.luckyDrawItemUis) item->luckyDrawCurrencyName = CurrencyName::GIFT;
  draw.Hide();
  PrizeCenter2LuckyDrawPanel::ShowPanel();
  Run(0.5f);
  for (const auto& item : draw.luckyDrawItemUis) EXPECT_EQ(item->valueText->GetText(), "");
  StartDraw(draw);
  RunDraw(draw);
  EXPECT_EQ(TotalCash(), 0.f);
  EXPECT_TRUE(draw.StartDrawBtnBtn->IsInteractable());
  EXPECT_GE(PlovexNS::Testing::CountLines("has no reward this time"), 1u);
}

}  // namespace
}  // namespace PrizeScreenTests
