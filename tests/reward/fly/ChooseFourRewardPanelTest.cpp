// The choose-four showing: the deal face up, the countdown, the turn, the shuffle, and each card
// opened by its own video and paid with the coins.
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "reward/common/RdmSolutionExtend.h"
#include "reward/currency/CollectTweenUI.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyManager.h"
#include "tests/reward/fly/FlyScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace FlyTests {
namespace {

using RdmNS::CanShowResult;
constexpr CurrencyName USD = CurrencyName::USD;
constexpr CurrencyName Amazon = CurrencyName::Amazon;

// The four answers all have different values, so a value is enough to recognise an answer after
// the shuffle. Tests that need other answers replace these before calling Show.
class ChooseFourRewardPanelTest : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    AnswerDefinitions({{USD, 1.f}, {USD, 0.5f}, {Amazon, 0.8f}, {Amazon, 0.02f}});
  }
  static std::string Shown(std::size_t card) { return Card(card).rewardValue->GetText(); }
  static Engine::Vector2 Where(std::size_t card) {
    return Card(card).GetGameObject().GetComponent<Engine::RectTransform>()->AnchoredPosition();
  }
  // Both halves are checked, because a card in the middle of a faulty turn could show its two
  // sides or neither.
  static bool FaceDownShown(std::size_t card) {
    return Card(card).lockContent->ActiveSelf() && !Card(card).rewardContent->ActiveSelf();
  }
  static bool Tappable(std::size_t card) { return Card(card).btn->IsInteractable(); }
};

TEST_F(ChooseFourRewardPanelTest, DealsFaceUpCountsDownTurnsOverShufflesAndReturns) {
  Cards().Show({});
  std::vector<Engine::Vector2> homes;
  const std::vector<std::string> amounts{"$1", "$0.50", "$0.80", "$0.02"};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(i), amounts[i]);
    EXPECT_TRUE(Card(i).IsRewardContent());
    EXPECT_TRUE(Card(i).rewardContent->ActiveSelf());
    EXPECT_FALSE(Card(i).lockContent->ActiveSelf());
    EXPECT_FALSE(Tappable(i));
    const CurrencyName currency = i < 2 ? USD : Amazon;
    EXPECT_EQ(Card(i).rewardItemImage->Sprite(), CurrencyManager::GetCurrencyConfig(currency).collectSprite);
    EXPECT_NE(Card(i).rewardItemImage->Sprite(), nullptr);
    // The home positions are noted before anything moves; the gather and the return are measured
    // against them.
    homes.push_back(Where(i));
  }
  EXPECT_EQ(Cards().CountDownText()->GetText(), "3");
  // The countdown changes every half second: "3" at 0.45 s, "2" at 0.55 s, "1" at 1.05 s and empty
  // at 1.55 s.
  Run(0.45f);
  EXPECT_EQ(Cards().CountDownText()->GetText(), "3");
  EXPECT_FLOAT_EQ(Cards().BlackImg()->Alpha(), 0.8f);
  EXPECT_FLOAT_EQ(Cards().BackImg()->GetGameObject().LocalScale().x, 1.f);
  Run(0.1f);
  EXPECT_EQ(Cards().CountDownText()->GetText(), "2");
  Run(0.5f);
  EXPECT_EQ(Cards().CountDownText()->GetText(), "1");
  Run(0.5f);  // 1.55 s
  EXPECT_EQ(Cards().CountDownText()->GetText(), "");
  // The state already says face down while the card is still shrinking, so IsRewardContent tells
  // where the turn is heading, not that it has finished.
  EXPECT_FALSE(Card(0).IsRewardContent()) << "turning face down";
  EXPECT_LT(Card(0).GetGameObject().LocalScale().x, 1.f);
  Run(0.65f);  // 2.2 s: turned
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(FaceDownShown(i)) << i;
    EXPECT_FLOAT_EQ(Card(i).GetGameObject().LocalScale().x, 1.f);
    EXPECT_EQ(Where(i).x, homes[i].x) << "still in place before the gather";
  }
  // The answers change cards while all four lie on the same spot, so the player cannot follow one
  // by its position.
  Run(1.f);  // 3.2 s: gathered in the middle, the shuffled answers dealt there
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(Where(i).x, 0.f, 0.5f);
    EXPECT_NEAR(Where(i).y, 0.f, 0.5f);
    EXPECT_FALSE(Tappable(i));
  }
  EXPECT_EQ(Card(3).Result()->value, 1.f) << "the first definition's answer is on the fourth card";
  Run(0.7f);  // 3.9 s: on the way back
  EXPECT_FALSE(Tappable(0));
  // Away from the middle and not yet home: this catches a card that jumps back instead of
  // travelling.
  EXPECT_GT(std::abs(Where(0).x), 1.f);
  EXPECT_LT(std::abs(Where(0).x), std::abs(homes[0].x) - 1.f);
  Run(0.4f);  // 4.3 s: back in place and tappable
  // A multiset ignores the order but keeps the count, so a shuffle that loses or doubles an answer
  // is caught.
  std::multiset<float> dealt;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(Where(i).x, homes[i].x, 0.5f) << i;
    EXPECT_NEAR(Where(i).y, homes[i].y, 0.5f) << i;
    EXPECT_TRUE(FaceDownShown(i));
    EXPECT_TRUE(Tappable(i)) << i;
    dealt.insert(Card(i).Result()->value);
    // The panel's own list has to follow the cards' order after the shuffle, or the two would
    // disagree about what a card pays.
    EXPECT_EQ(Cards().Results()[i].value, Card(i).Result()->value);
  }
  EXPECT_EQ(dealt, (std::multiset<float>{1.f, 0.5f, 0.8f, 0.02f}));
}

// Three cards are left to shuffle, which gives six possible orders. Twelve fixed seeds must
// produce at least three of them, and being fixed they give the same result on each run.
TEST_F(ChooseFourRewardPanelTest, TheFirstDefinitionAlwaysLandsOnTheFourthCard) {
  std::set<std::vector<float>> orders;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    Engine::Random::Seed(seed);
    Cards().Show({});
    Run(5.f);
    ASSERT_TRUE(Tappable(0));
    EXPECT_EQ(Card(3).Result()->value, 1.f);
    EXPECT_EQ(Card(3).Result()->currency, "USD");
    orders.insert({Card(0).Result()->value, Card(1).Result()->value, Card(2).Result()->value});
    // 5 s and 1.5 s make 6.5 s, past the 6 s in which closing is refused. The 0.4 s after the
    // close lets the panel go inactive before the next showing.
    Run(1.5f);
    Cards().OnCloseBtnBtnClick();
    Run(0.4f);
    ASSERT_FALSE(Cards().GetGameObject().ActiveSelf());
  }
  EXPECT_GT(orders.size(), 2u) << "the other three are shuffled";
}

TEST_F(ChooseFourRewardPanelTest, TwoCardsOpenedInOneShowingPayBoth) {
  OpenCards();
  // The first definition's 1 USD is on the fourth card, so these two cards hold two of 0.5 USD,
  // 0.8 Amazon and 0.02 Amazon. Which two depends on the shuffle, so the expectations are derived
  // from the results.
  const CanShowResult first = *Card(0).Result();
  const CanShowResult second = *Card(2).Result();
  const auto paid = [](const CanShowResult& result) { return RdmSolutionExtend::ToEnumType<CurrencyName>(*result.currency); };

  Tap(Card(0).GetGameObject());
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EXPECT_FLOAT_EQ(Cash(paid(first)), 0.f) << "nothing before the video pays out";
  EndVideo(true);
  // The card is locked as soon as the video pays out, before it has turned and paid, so a second
  // tap in between cannot start another payout.
  EXPECT_FALSE(Tappable(0));
  EXPECT_TRUE(Card(0).IsOpened());
  Run(0.3f);
  EXPECT_FLOAT_EQ(Cash(paid(first)), 0.f) << "paid when it has turned face up";
  Run(0.35f);
  EXPECT_FLOAT_EQ(Cash(paid(first)), first.value);
  EXPECT_TRUE(Card(0).IsRewardContent());
  EXPECT_EQ(CurrencyCollectManager::FlyingCoins(), 20);
  for (const std::size_t other : {1u, 2u, 3u}) EXPECT_TRUE(Tappable(other)) << "the others can still be opened";

  // The second tap needs another rewarded video to be ready, so the test waits for it first.
  ASSERT_TRUE(RunUntil([] { return PlovexNS::RdmSdkAdvertisement::instance()->HasRewardVideo(); }));
  Tap(Card(2).GetGameObject());
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EndVideo(true);
  Run(0.7f);
  // Cards of one currency share a balance: 0.8 and 0.02 Amazon give 0.82. With different
  // currencies each balance holds its own amount.
  const float expected = first.currency == second.currency ? first.value + second.value : second.value;
  EXPECT_FLOAT_EQ(Cash(paid(second)), expected);
  if (first.currency != second.currency) {
    EXPECT_FLOAT_EQ(Cash(paid(first)), first.value);
  }
  EXPECT_TRUE(Card(2).IsRewardContent());
  EXPECT_FALSE(Tappable(2));
  // An opened card stays paid: more taps, or the handler reached some other way, pay nothing.
  Tap(Card(0).GetGameObject());
  // The direct call skips the locked button, so the card itself must remember that it was opened.
  Card(2).OnBtnClick();
  Run(0.5f);
  EXPECT_FALSE(VideoShowing());
  EXPECT_FLOAT_EQ(Cash(paid(second)), expected);
  Run(1.f);
  // The real balance rises at the payout, while the displayed one catches up as the coins arrive.
  EXPECT_FLOAT_EQ(CurrencyManager::GetDisplayCash(paid(second)), Cash(paid(second))) << "the coins landed";
}

TEST_F(ChooseFourRewardPanelTest, TheCoinsStartOnTheOpenedCard) {
  OpenCards();
  Tap(Card(1).GetGameObject());
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EndVideo(true);
  // The payout comes between 0.3 s and 0.65 s after the video. At 0.62 s the coins have started
  // and are still in the air.
  Run(0.62f);
  ASSERT_EQ(CurrencyCollectManager::FlyingCoins(), 20);
  // Corner 0 is the lower left and corner 2 the upper right, so these two are enough to bound the
  // card.
  const auto corners = Card(1).GetGameObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
  int onTheCard = 0;
  for (CollectTweenUI* coin :
       CurrencyCollectManager::Instance()->rdmCurrencyCollectTweenPanel->GetGameObject().GetComponentsInChildren<CollectTweenUI>()) {
    if (!coin->IsFlying()) continue;
    // The stored start is compared, not the current position, because the coins have already been
    // moving.
    const Engine::Vector3 at = coin->startPos;
    onTheCard += at.x > corners[0].x && at.x < corners[2].x && at.y > corners[0].y && at.y < corners[2].y ? 1 : 0;
  }
  EXPECT_EQ(onTheCard, 20);
}

TEST_F(ChooseFourRewardPanelTest, AVideoClosedEarlyPaysNothingAndTheCardStaysOpenable) {
  OpenCards();
  Tap(Card(1).GetGameObject());
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EndVideo(false);
  Run(1.f);
  EXPECT_FLOAT_EQ(Cash(USD) + Cash(Amazon), 0.f);
  EXPECT_TRUE(Tappable(1));
  EXPECT_FALSE(Card(1).IsRewardContent());
  EXPECT_FALSE(Card(1).IsOpened());
}

TEST_F(ChooseFourRewardPanelTest, TheCloseButtonCannotBeUsedInTheFirst6s) {
  Cards().Show({});
  Engine::GameObject& close = Cards().CloseBtnBtn->GetGameObject();
  Run(5.9f);
  EXPECT_FALSE(Cards().IsClosable());
  EXPECT_FLOAT_EQ(close.LocalScale().x, 0.f);
  Tap(close);
  Cards().OnCloseBtnBtnClick();  // as a script or a second pointer could deliver it
  EXPECT_TRUE(Cards().isShowIng) << "5.9 s in";
  Run(0.1f);
  EXPECT_TRUE(Cards().IsClosable());
  Run(0.4f);
  EXPECT_FLOAT_EQ(close.LocalScale().x, 1.f);
  Tap(close);
  // isShowIng drops at once, while the object stays active until the closing animation is over.
  EXPECT_FALSE(Cards().isShowIng);
  Run(0.35f);
  EXPECT_FALSE(Cards().GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Cash(USD) + Cash(Amazon), 0.f) << "closing pays nothing";
}

// The video of a card that paid out just before closing is still paid when the card has turned.
TEST_F(ChooseFourRewardPanelTest, ACardWhoseVideoPaidOutJustBeforeClosingStillPays) {
  OpenCards();
  // Closing is refused in the first 6 s, so the showing has to grow older before the close below
  // can work.
  Run(1.5f);
  const CanShowResult result = *Card(3).Result();
  Tap(Card(3).GetGameObject());
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EndVideo(true);
  // No frame runs between the end of the video and the close, so the payout is still outstanding
  // when the panel starts to go away.
  Cards().OnCloseBtnBtnClick();
  EXPECT_FALSE(Cards().isShowIng);
  Run(1.f);
  EXPECT_FLOAT_EQ(Cash(RdmSolutionExtend::ToEnumType<CurrencyName>(*result.currency)), result.value);
}

TEST_F(ChooseFourRewardPanelTest, ARefusedAnswerShowsNoAmountAndNeverOpens) {
  // Answers are stored by currency and event name. Without its entry the third definition gets a
  // result with no currency, which is how a refusal is recognised below.
  decisions->answers.erase({"Amazon", std::string(ToName(Manager().dataList[2].eventName))});
  Cards().Show({});
  EXPECT_EQ(Shown(2), "");
  EXPECT_FALSE(Card(2).rewardItemImage->Enabled());
  Run(5.f);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The shuffle may put the refused answer on any of the first three cards, so it is looked up
    // by its missing currency and not by its index.
    const bool refused = !Card(i).Result()->currency.has_value();
    EXPECT_EQ(Tappable(i), !refused);
    if (!refused) continue;
    Tap(Card(i).GetGameObject());
    Card(i).OnBtnClick();
    Run(0.5f);
    EXPECT_FALSE(VideoShowing());
    EXPECT_FALSE(Card(i).IsRewardContent());
  }
}

TEST_F(ChooseFourRewardPanelTest, EveryShowingAsksAgainAndDealsTheNewAnswers) {
  Cards().Show({});
  Run(6.5f);
  Cards().OnCloseBtnBtnClick();
  Run(0.4f);
  AnswerDefinitions({{USD, 2.f}, {USD, 0.25f}, {Amazon, 0.4f}, {Amazon, 0.01f}});
  Cards().Show({});
  // Four questions per showing, so eight after two. The new amounts, the countdown at "3" and the
  // renewed closing lock show that nothing is carried over from the first.
  EXPECT_EQ(decisions->asked, 8);
  EXPECT_EQ(Shown(0), "$2");
  EXPECT_EQ(Shown(1), "$0.25");
  EXPECT_EQ(Cards().CountDownText()->GetText(), "3");
  EXPECT_FALSE(Cards().IsClosable());
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(Card(i).IsRewardContent());
    EXPECT_FALSE(Tappable(i));
  }
}

// The number of definitions is checked before anything is asked: three leave the panel hidden, a
// line in the log and no decision used up.
TEST_F(ChooseFourRewardPanelTest, WithoutFourDefinitionsThePanelDoesNotAppear) {
  Manager().dataList.resize(3);
  Cards().Show({});
  EXPECT_FALSE(Cards().isShowIng);
  EXPECT_FALSE(Cards().GetGameObject().ActiveSelf());
  EXPECT_TRUE(Engine::Log::RecentContains("has 3 reward definitions, not four"));
  EXPECT_EQ(decisions->asked, 0);
}

}  // namespace
}  // namespace FlyTests
