// The puzzle prize center (mode 1) in the game scene's setup: its prize rows, its puzzle pieces
// to claim and the collect prize panel they open, against the real redeem module.
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prizescreens/CollectPrizePanel.h"
#include "reward/prizescreens/PrizeCenterPanel.h"
#include "reward/prizescreens/PrizeProgressUI.h"
#include "reward/prizescreens/PrizePuzzlePopUI.h"
#include "reward/submit/SubmitAddressInfoPanel.h"
#include "reward/submit/SubmitResultPanel.h"
#include "tests/reward/prizescreens/PrizeScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace PrizeScreenTests {
namespace {

using Engine::GameObject;

class PrizeCenterTest : public PrizeScene {
 protected:
  PrizeCenterPanel& ShowCenter() {
    PrizeCenterPanel& center = PrizeCenterPanel::ShowPanel();
    Run(0.1f);
    return center;
  }
  static PrizeProgressUI& Row(std::size_t index) {
    return *Find("PrizeCenterPanel/PrizeCentent/PrizeMask/PrizeContent/PrizeProgress_" + std::to_string(index))
                .GetComponent<PrizeProgressUI>();
  }
  static bool ButtonShown(const PrizeProgressUI& row) { return row.redeemBtn->GetGameObject().ActiveInHierarchy(); }
};

// Every prize has a row, in list order, named for scripts; the piece area shows three different
// prizes, drawn anew at every update.
TEST_F(PrizeCenterTest, ListsEveryPrizeInOrderAndThreeDifferentPieces) {
  PrizeCenterPanel& center = ShowCenter();
  ASSERT_EQ(center.prizeProgressUis.size(), TestPrizes().size());
  for (std::size_t i = 0; i < TestPrizes().size(); ++i) {
    EXPECT_EQ(Row(i).prizeName->GetText(), TestPrizes()[i].name);
    EXPECT_EQ(Row(i).redeemBtn->GetGameObject().Name(), "RedeemBtn");
  }
  std::set<std::string> seenSets;
  for (int update = 0; update < 12; ++update) {
    std::set<std::string> names;
    std::string order;
    for (const auto& piece : center.prizePuzzlePopUis) {
      ASSERT_TRUE(piece->Prize().has_value());
      names.insert(piece->Prize()->prizeName);
      order += piece->Prize()->prizeName + " ";
      EXPECT_EQ(piece->GetGameObject().Name().rfind("PrizePuzzle_", 0), 0u);
    }
    EXPECT_EQ(names.size(), 3u) << "pieces repeat a prize: " << order;
    seenSets.insert(order);
    center.UpdateInfo();
  }
  EXPECT_GT(seenSets.size(), 1u) << "the pieces are drawn anew at every update";
  EXPECT_EQ(center.prizeProgressUis.size(), TestPrizes().size()) << "updates reuse the rows";
}

// The rows by balance and redeemed state: the bar is full from the target on, the text keeps both
// numbers as they are, and a redeemed prize reads "Redeemed" with a full bar whatever is left.
TEST_F(PrizeCenterTest, RowShowsProgressAndTheRedeemButtonByState) {
  struct Case {
    float balance;
    bool redeemed;
    bool buttonShown;
    bool interactable;
    const char* label;
    float fill;
    const char* count;
  };
  for (const Case& c : {Case{3.f, false, false, false, "", 0.3f, "3/10"},
                        Case{10.f, false, true, true, "Redeem", 1.f, "10/10"},
                        Case{12.f, false, true, true, "Redeem", 1.f, "12/10"},
                        Case{2.f, true, true, false, "Redeemed", 1.f, "10/10"}}) {
    SCOPED_TRACE(c.count);
    SetCash(CurrencyName::GIFT, c.balance);
    Engine::Prefs::SetInt("IsPrizeRedeemedGIFT", c.redeemed ? 1 : 0);
    ShowCenter();
    const PrizeProgressUI& row = Row(0);
    EXPECT_EQ(ButtonShown(row), c.buttonShown);
    if (c.buttonShown) {
      EXPECT_EQ(row.redeemBtn->IsInteractable(), c.interactable);
      EXPECT_EQ(row.redeemBtnText->GetText(), c.label);
    }
    EXPECT_NEAR(row.progressFill->FillAmount(), c.fill, 1e-5f);
    EXPECT_EQ(row.progressText->GetText(), c.count);
    PrizeCenterPanel::HidePanel();
  }
}

// Redeem: the address form, then the row turns "Redeemed" and the result box opens with the
// 12-digit reference; closing the form instead changes nothing.
TEST_F(PrizeCenterTest, RedeemingAskForTheAddressThenShowsRedeemed) {
  SetCash(CurrencyName::GIFT, 10.f);
  ShowCenter();
  Tap(Row(0).redeemBtn->GetGameObject());
  ASSERT_TRUE(SubmitAddressInfoPanel::Panel().isShowIng);
  SubmitAddressInfoPanel::Panel().CloseBtnBtn->Press();
  Run(1.f);
  EXPECT_EQ(Engine::Prefs::GetInt("IsPrizeRedeemedGIFT", 0), 0);
  EXPECT_EQ(Row(0).redeemBtnText->GetText(), "Redeem");

  Tap(Row(0).redeemBtn->GetGameObject());
  SubmitAddress();
  EXPECT_EQ(Engine::Prefs::GetInt("IsPrizeRedeemedGIFT", 0), 1);
  EXPECT_EQ(Row(0).redeemBtnText->GetText(), "Redeemed");
  EXPECT_FALSE(Row(0).redeemBtn->IsInteractable());
  EXPECT_EQ(Row(1).redeemBtnText->GetText(), "Redeemed") << "prizes of one currency share their redeemed state";
  EXPECT_TRUE(SubmitResultPanel::Panel().isShowIng);
}

// A prize by its name in the test's list.
PrizeConfig TestPrize(const std::string& name) {
  for (const PrizeConfig& prize : PrizeCenterManager::Instance()->prizeConfigs) {
    if (prize.prizeName == name) return prize;
  }
  throw std::out_of_range("no test prize " + name);
}

// A piece whose pop result is refused: no video, no panel, no pieces; the reason is logged.
TEST_F(PrizeCenterTest, ClaimingARefusedPieceDoesNothingVisible) {
  PrizeCenterPanel& center = ShowCenter();
  PrizePuzzlePopUI& piece = *center.prizePuzzlePopUis[0];
  piece.UpdateInfo(TestPrize("Laptop"));
  const std::size_t logged = PlovexNS::Testing::CountLines("no piece of Laptop to claim now");
  Tap(piece.claimBtn->GetGameObject());
  Run(0.5f);
  EXPECT_FALSE(VideoShowing());
  EXPECT_FALSE(CollectPrizePanel::Panel().isShowIng);
  EXPECT_EQ(Cash(CurrencyName::GIFT), 0.f);
  EXPECT_EQ(PlovexNS::Testing::CountLines("no piece of Laptop to claim now"), logged + 1);
}

// A piece after a video: the collect prize panel first shows the progress before the pieces,
// which are credited at once (labels too); Get moves the bar, and the panel hides 0.4 s later,
// updating the prize center.
TEST_F(PrizeCenterTest, ClaimingAPieceAfterAVideoShowsAndCreditsIt) {
  SetCash(CurrencyName::GIFT, 2.f);
  PrizeCenterPanel& center = ShowCenter();
  PrizePuzzlePopUI& piece = *center.prizePuzzlePopUis[1];
  piece.UpdateInfo(TestPrize("Watch"));
  Tap(piece.claimBtn->GetGameObject());
  ASSERT_TRUE(RunUntil([this] { return VideoShowing(); }));
  EXPECT_FALSE(CollectPrizePanel::Panel().isShowIng) << "nothing is paid before the video";
  EndVideo(true);
  CollectPrizePanel& collect = CollectPrizePanel::Panel();
  ASSERT_TRUE(collect.isShowIng);
  ASSERT_TRUE(collect.Result().has_value());
  const float pieces = collect.Result()->value;
  ASSERT_GT(pieces, 0.f);
  EXPECT_FLOAT_EQ(Cash(CurrencyName::GIFT), 2.f + pieces);
  EXPECT_FLOAT_EQ(CurrencyManager::GetDisplayCash(CurrencyName::GIFT), 2.f + pieces);
  EXPECT_EQ(collect.PrizeDesTextText()->GetText(), "Watch Puzzle * " + CurrencyManager::CovertToDisplayString(pieces));
  EXPECT_EQ(collect.ProgressDetailText()->GetText(), "Collect 10 puzzles of Watch to redeem");
  EXPECT_NEAR(collect.ProgressFillImg()->FillAmount(), 0.2f, 1e-5f) << "the progress before the pieces";

  Run(0.5f);  // the panel's pop-in: a button still scaling up from nothing takes no tap
  EXPECT_NEAR(collect.ProgressFillImg()->FillAmount(), 0.2f, 1e-5f) << "the bar waits for Get";
  Tap(collect.GetBtnBtn->GetGameObject());
  EXPECT_FALSE(collect.GetBtnBtn->IsInteractable());
  EXPECT_EQ(collect.ProgressTextText()->GetText(), CurrencyManager::CovertToDisplayString(2.f + pieces) + "/10");
  Run(0.35f);
  EXPECT_NEAR(collect.ProgressFillImg()->FillAmount(), std::min((2.f + pieces) / 10.f, 1.f), 1e-5f);
  EXPECT_TRUE(collect.isShowIng);
  Run(0.2f);
  EXPECT_FALSE(collect.isShowIng) << "hidden 0.4 s after Get";
  EXPECT_EQ(Row(1).progressText->GetText(), CurrencyManager::CovertToDisplayString(2.f + pieces) + "/10")
      << "the center updated when the panel hid";
}

}  // namespace
}  // namespace PrizeScreenTests
