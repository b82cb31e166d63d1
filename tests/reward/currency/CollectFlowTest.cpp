// The collect flow on the scene of the scene fragment: crediting, the twenty coins and their
// shares, the pool, start points, moving targets and the rising label.
#include "tests/reward/currency/CurrencyScene.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

using CurrencyTests::CurrencyScene;

// Steps a loaded CurrencyScene at sixty frames a second and checks what a collect does to
// balances, labels and pooled coins. A collect credits the true balance at once, while the display
// balance grows as each coin arrives and is set to the true one by the last. Balances and coins
// are reached through static calls, so the fixture builds a new scene for each test. Tests wait
// for the coins to be idle before a collect that should reuse them.
constexpr float Share = 1e-5f;  // float sums of twenty shares

class CollectFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetStderr(false);
    // Some tests search the recent log for a message, which must come from the test itself and not
    // from an earlier one.
    Engine::Log::ClearRecent();
    scene.emplace(GameTests::TestFolder("collect"));
    scene->Load();
  }
  void TearDown() override {
    // The scene goes first, so anything it logs while being destroyed is still kept off stderr.
    scene.reset();
    Engine::Log::SetStderr(true);
  }
  // Waits for more than FlyingCoins() reaching zero: an arrived coin is no longer flying but stays
  // active for 0.3 s, and only an inactive one can be reused. A pool without coins meets the
  // condition too.
  bool AllIdle(float maxSeconds = 2.f) {
    return scene->RunUntil(
        [] {
          const auto coins = CurrencyScene::Coins();
          return std::none_of(coins.begin(), coins.end(),
                              [](const CollectTweenUI* coin) { return coin->GetGameObject().ActiveSelf(); });
        },
        maxSeconds);
  }

  // Optional, so that SetUp can build the scene after silencing the log and TearDown can destroy
  // it before logging returns.
  std::optional<CurrencyScene> scene;
};

struct ShareCase {
  float amount;
  float share;
  float alreadyCredited;
  bool displayRecorded;
};

class CollectShareTest : public CollectFlowTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(CollectShareTest, EachCoinAddsItsShareAndTheLastSetsTheTrueBalance) {
  const ShareCase& c = GetParam();
  CurrencyManager::AddTrueCurrency(CurrencyScene::Reward("USD", c.alreadyCredited));
  std::vector<float> shown;
  // Declared after shown, so the connection is destroyed before the vector its callback writes to.
  const Engine::Connection watch =
      CurrencyManager::OnCoinChanged([&](float balance) { shown.push_back(balance); }, CurrencyName::USD);
  // Drops whatever came in while subscribing, so that the count below covers the collect alone.
  shown.clear();
  const float before = CurrencyManager::GetDisplayCash(CurrencyName::USD);
  // Must follow the reading of before. With the entry gone, the first arriving coin finds no
  // display balance to add to and starts from the true one.
  if (!c.displayRecorded) CurrencyManager::CurrencyDisplayDict().erase(CurrencyName::USD);

  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::USD, CurrencyScene::Reward("USD", c.amount));
  const float trueBalance = c.alreadyCredited + c.amount;
  EXPECT_FLOAT_EQ(CurrencyManager::GetCash(CurrencyName::USD), trueBalance) << "credited before any coin flies";
  EXPECT_EQ(CurrencyCollectManager::FlyingCoins(), 20);
  EXPECT_TRUE(shown.empty());

  ASSERT_TRUE(scene->RunUntil([] { return CurrencyCollectManager::FlyingCoins() == 0; }, 2.f));
  ASSERT_EQ(shown.size(), 21u) << "twenty arrivals, then the sync of the last";
  // A display never recorded starts from the balance already credited, so it overshoots.
  const float start = c.displayRecorded ? before : trueBalance;
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_NEAR(shown[i], start + c.share * static_cast<float>(i + 1), Share) << "coin " << i;
  }
  // Compared exactly, unlike the sums above: the sync copies the true balance, so the rounding
  // errors of twenty additions do not stay in the display.
  EXPECT_EQ(shown[20], CurrencyManager::GetCash(CurrencyName::USD)) << "exactly the true balance";
  EXPECT_EQ(CurrencyScene::Label("USDBalance"), "$ " + CurrencyManager::CovertToDisplayString(trueBalance));
  EXPECT_TRUE(AllIdle(0.5f)) << "coins are idle 0.3 s after they arrive";
}

INSTANTIATE_TEST_SUITE_P(Amounts, CollectShareTest,
                         ::testing::Values(ShareCase{1.f, 0.05f, 0.f, true},
                                           // A doubled 0.30 reward: 0.60 credited, 0.03 a coin.
                                           ShareCase{0.6f, 0.03f, 0.f, true},
                                           ShareCase{0.6f, 0.03f, 2.f, false}));

TEST_F(CollectFlowTest, LaterCoinsArriveEarlierAndTheSlowestTakesTheWholeDuration) {
  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::USD, CurrencyScene::Reward("USD", 1.f));
  // 0.6 s: coin i has flown 0.6 x (1 + 0.1 i) of its 1 s path, so coins 0 to 6 are still on
  // their way and coins 7 to 19 have paid their shares.
  scene->Frames(36);
  EXPECT_EQ(CurrencyCollectManager::FlyingCoins(), 7);
  for (const CollectTweenUI* coin : CurrencyScene::Coins()) {
    EXPECT_EQ(coin->IsFlying(), coin->index <= 6) << "coin " << coin->index;
  }
  // Thirteen coins have paid 0.05 each, so the display stands at 0.65 while the true balance is
  // already 1.
  EXPECT_NEAR(CurrencyManager::GetDisplayCash(CurrencyName::USD), 13 * 0.05f, Share);
  int frames = 36;
  // The limit of 120 frames ends the loop if a coin is never counted as arrived; the frame check
  // below then fails instead of the test hanging.
  while (CurrencyCollectManager::FlyingCoins() > 0 && frames < 120) {
    scene->Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 1) << "coin 0 flies for the whole second";
  EXPECT_FLOAT_EQ(CurrencyManager::GetDisplayCash(CurrencyName::USD), 1.f);
}

TEST_F(CollectFlowTest, ACoinThatWouldNeverArriveStillArrives) {
  // Takes two coins straight from the overlay and moves them by hand, so the callbacks only count
  // arrivals and no balance is involved.
  const std::span<CollectTweenUI* const> coins = CurrencyScene::Overlay().GetTweenList(2);
  ASSERT_EQ(coins.size(), 2u);
  CollectTweenUI& stalled = *coins[0];
  CollectTweenUI& instant = *coins[1];
  int arrivals = 0;
  // The zero before the callback is the rate that gets replaced by 1. With that rate the path of
  // 0.5 s takes about thirty frames, which the 1 + 31 frames below cover.
  stalled.Move(0, {}, {}, &CurrencyScene::Icon("USDBalance"), 0.f, [&] { ++arrivals; }, 0.5f);
  // Checked before the second Move, so the error can only belong to this coin.
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "would never arrive; 1 is used"));
  instant.Move(1, {}, {}, &CurrencyScene::Icon("USDBalance"), 2.f, [&] { ++arrivals; }, 0.f);
  scene->Frames(1);
  EXPECT_EQ(arrivals, 1) << "a path of no time arrives in its first frame";
  scene->Frames(31);
  EXPECT_EQ(arrivals, 2);
  EXPECT_TRUE(AllIdle(0.5f));
}

TEST_F(CollectFlowTest, TwoCollectsInOneFrameFlyFortyCoinsAndAWarmPoolMakesNoMore) {
  RdmCurrencyCollectTweenPanel& overlay = CurrencyScene::Overlay();
  ASSERT_EQ(overlay.CoinPoolSize(), 0u);
  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::USD, CurrencyScene::Reward("USD", 1.f));
  EXPECT_EQ(overlay.CoinPoolSize(), 20u) << "the first collect makes all twenty it needs";
  // No frame has passed, so the first twenty coins are all in use and another twenty have to be
  // made.
  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::Amazon, CurrencyScene::Reward("Amazon", 2.f));
  EXPECT_EQ(overlay.CoinPoolSize(), 40u);
  EXPECT_EQ(CurrencyCollectManager::FlyingCoins(), 40);
  const auto coins = CurrencyScene::Coins();
  const auto amazonPicture = CurrencyManager::GetCurrencyConfig(CurrencyName::Amazon).collectSprite;
  EXPECT_EQ(std::count_if(coins.begin(), coins.end(),
                          [&](const CollectTweenUI* coin) { return coin->image->Sprite() == amazonPicture; }),
            20);

  // Half-way through, a third collect can take no flying or landing coin: it makes twenty more.
  scene->Frames(30);
  // At 0.5 s coins 10 to 19 have arrived, but the earliest, index 19, did so at about 0.34 s and
  // stays active until about 0.64 s. No coin is idle yet, hence the growth from 40 to 60.
  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::USD, CurrencyScene::Reward("USD", 1.f));
  EXPECT_EQ(overlay.CoinPoolSize(), 60u);
  ASSERT_TRUE(AllIdle());
  EXPECT_EQ(CurrencyScene::Label("USDBalance"), "$ 2");
  EXPECT_EQ(CurrencyScene::Label("AmazonBalance"), "$ 2");

  // Three collects in one frame need sixty coins, exactly what the idle pool holds, so one coin
  // not returned would make it grow.
  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::GIFT, CurrencyScene::Reward("GIFT", 10.f));
  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::GIFT, CurrencyScene::Reward("GIFT", 10.f));
  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::GIFT, CurrencyScene::Reward("GIFT", 10.f));
  EXPECT_EQ(overlay.CoinPoolSize(), 60u) << "idle coins are reused";
  ASSERT_TRUE(AllIdle());
  EXPECT_EQ(CurrencyScene::Label("GIFTBalance"), "30 pcs");
}

TEST_F(CollectFlowTest, CoinsStartAtTheOverlaysCentreOrAtTheGivenAnchoredPosition) {
  RdmCurrencyCollectTweenPanel& overlay = CurrencyScene::Overlay();
  // Anchored positions are in canvas units and world positions in scaled ones, so the expected
  // offsets below are multiplied by this factor.
  const float scale = Engine::Canvas::RootCanvasOf(overlay.GetGameObject())->ScaleFactor();
  const Engine::Vector3 centre = overlay.GetGameObject().WorldPosition();

  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::USD, CurrencyScene::Reward("USD", 1.f));
  EXPECT_EQ(overlay.tempRect->AnchoredPosition(), (Engine::Vector2{0.f, 0.f}));
  // No frame has run since the collect, so the coins still stand at their start point.
  for (const CollectTweenUI* coin : CurrencyScene::Coins()) {
    EXPECT_NEAR(coin->GetGameObject().WorldPosition().x, centre.x, 1e-3f);
    EXPECT_NEAR(coin->GetGameObject().WorldPosition().y, centre.y, 1e-3f);
  }
  // Lets the second collect reuse these twenty coins. Otherwise the list would also hold coins
  // that started from the centre, and the loop below would fail on them.
  ASSERT_TRUE(AllIdle());

  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::USD, CurrencyScene::Reward("USD", 1.f),
                                                  Engine::Vector2{120.f, -300.f});
  EXPECT_EQ(overlay.tempRect->AnchoredPosition(), (Engine::Vector2{120.f, -300.f}));
  for (const CollectTweenUI* coin : CurrencyScene::Coins()) {
    EXPECT_NEAR(coin->GetGameObject().WorldPosition().x, centre.x + 120.f * scale, 1e-3f);
    EXPECT_NEAR(coin->GetGameObject().WorldPosition().y, centre.y - 300.f * scale, 1e-3f);
  }
}

TEST_F(CollectFlowTest, CoinsFlyToTheCurrencysLabelOrTheGivenTargetAndFollowItWhenItMoves) {
  // Default targets: the currency's own pill icon.
  for (const auto& [currency, pill] : {std::pair{CurrencyName::USD, "USDBalance"}, std::pair{CurrencyName::Amazon, "AmazonBalance"},
                                       std::pair{CurrencyName::GIFT, "GIFTBalance"}}) {
    CurrencyCollectManager::GetRdmCurrencyWithTween(currency, CurrencyScene::Reward(std::string(ToName(currency)), 1.f));
    for (const CollectTweenUI* coin : CurrencyScene::Coins()) {
      // The coins of the previous currency are idle by now, so the flying ones belong to this
      // collect; idle pool coins may still hold an older target.
      if (coin->IsFlying()) {
        EXPECT_EQ(coin->targetTrans.Get(), &CurrencyScene::Icon(pill)) << pill;
      }
    }
    ASSERT_TRUE(AllIdle());
  }

  Engine::GameObject& target = Engine::GameObject::Create("Target", Engine::GameObject::Find("PanelCanvas"));
  target.AddComponent<Engine::RectTransform>().SetAnchoredPosition({-300.f, 600.f});
  const Engine::Vector3 first = target.WorldPosition();
  // The empty start position keeps the default centre, so only the target differs from a plain
  // collect.
  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::USD, CurrencyScene::Reward("USD", 1.f), std::nullopt,
                                                  &target);
  const CollectTweenUI* slowest = nullptr;
  for (const CollectTweenUI* coin : CurrencyScene::Coins()) {
    // Index 0 is the slowest coin of a collect, and it alone flies for the whole second, giving
    // the target the most time to move.
    if (coin->IsFlying() && coin->index == 0) slowest = coin;
  }
  ASSERT_NE(slowest, nullptr);
  // The target moves across the screen while the coins fly.
  Engine::Vector3 lastInFlight;
  // Ninety frames are 1.5 s, more than the slowest flight, so the loop ends by arrival unless the
  // coin fails to land. At ten units a frame the target goes from -300 to about 300 in sixty
  // frames.
  for (int frame = 0; frame < 90 && slowest->IsFlying(); ++frame) {
    target.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-300.f + 10.f * static_cast<float>(frame + 1), 600.f});
    // Read before the step, so after the loop it holds the position one frame before arrival. Its
    // closeness to the moved target shows that the path bends towards it, without a jump at the
    // end.
    lastInFlight = slowest->GetGameObject().WorldPosition();
    scene->Frames(1);
  }
  ASSERT_TRUE(slowest->IsLanding());
  // The target now stands still, and a landing coin must sit on it exactly.
  scene->Frames(1);
  const Engine::Vector3 moved = target.WorldPosition();
  ASSERT_GT(Engine::Vector3::Distance(first, moved), 400.f);
  EXPECT_LT(Engine::Vector3::Distance(lastInFlight, moved), 60.f) << "the path ends where the target is now";
  EXPECT_LT(Engine::Vector3::Distance(slowest->GetGameObject().WorldPosition(), moved), 1e-3f);
  ASSERT_TRUE(AllIdle());
  EXPECT_EQ(CurrencyScene::Label("USDBalance"), "$ 2");
}

TEST_F(CollectFlowTest, WithoutTheCollectComponentTheRewardIsPaidAndShownAtOnce) {
  // Removes the component at once, so the static call below finds no instance and takes the path
  // without coins.
  Engine::GameObject::DestroyImmediate(CurrencyCollectManager::Instance()->GetGameObject().Self());
  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::Amazon, CurrencyScene::Reward("Amazon", 0.5f));
  EXPECT_FLOAT_EQ(CurrencyManager::GetCash(CurrencyName::Amazon), 0.5f);
  // No frame is run: the display has to be synced within the call itself.
  EXPECT_EQ(CurrencyScene::Label("AmazonBalance"), "$ 0.50");
  EXPECT_EQ(CurrencyCollectManager::FlyingCoins(), 0);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Warning, "no coin overlay"));
}

TEST_F(CollectFlowTest, TheRisingLabelPaysAtOnceRisesFadesAndIsIdleAfterThreePointFourSeconds) {
  CurrencyCollectManager::GetRdmCurrencyWithRisingTween(CurrencyName::GIFT, CurrencyScene::Reward("GIFT", 5.f),
                                                        {0.f, 100.f}, "+5", 60.f, Engine::Color{1.f, 0.8f, 0.2f, 1.f});
  EXPECT_FLOAT_EQ(CurrencyManager::GetCash(CurrencyName::GIFT), 5.f);
  EXPECT_EQ(CurrencyScene::Label("GIFTBalance"), "5 pcs") << "the display follows at once";
  RdmCurrencyCollectTweenPanel& overlay = CurrencyScene::Overlay();
  ASSERT_EQ(overlay.risingTweenList.size(), 1u);
  CurrencyRisingTween& label = *overlay.risingTweenList[0];
  EXPECT_TRUE(label.GetGameObject().ActiveSelf());
  EXPECT_EQ(label.iconImg->Sprite(), CurrencyManager::GetCurrencyConfig(CurrencyName::GIFT).collectSprite);
  EXPECT_EQ(label.valueText->GetText(), "+5");
  EXPECT_FLOAT_EQ(label.valueText->color.g, 0.8f);
  // The label starts at scale zero and pops in, reaching full size by the check at 1 s.
  EXPECT_EQ(label.GetGameObject().LocalScale().x, 0.f);

  scene->Frames(60);  // 1 s: popped in, fading, 60 units higher
  EXPECT_NEAR(label.rectTransform->AnchoredPosition().y, 160.f, 0.5f);
  EXPECT_FLOAT_EQ(label.GetGameObject().LocalScale().x, 1.f);
  EXPECT_LT(label.valueText->Alpha(), 1.f);
  EXPECT_GT(label.valueText->Alpha(), 0.f);

  // A second label while the first is up is a new one; the white default colour.
  CurrencyCollectManager::GetRdmCurrencyWithRisingTween(CurrencyName::USD, CurrencyScene::Reward("USD", 1.f),
                                                        {0.f, 0.f}, "+1", 10.f);
  ASSERT_EQ(overlay.risingTweenList.size(), 2u);
  EXPECT_EQ(overlay.risingTweenList[1]->valueText->color, Engine::Color::White());

  // 60 + 138 = 198 frames. At sixty units a second from 100 the label would be near 298 by now.
  scene->Frames(138);  // 3.3 s after the first Show
  EXPECT_TRUE(label.GetGameObject().ActiveSelf());
  EXPECT_GT(label.rectTransform->AnchoredPosition().y, 290.f) << "still rising while it fades";
  scene->Frames(12);  // 3.5 s
  EXPECT_FALSE(label.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(label.valueText->Alpha(), 0.f);

  // The first label is idle since 3.4 s, but the second, shown at 1 s, is only 2.5 s old. So this
  // call has to take the first one, and must restore the alpha that its fade left at zero.
  CurrencyCollectManager::GetRdmCurrencyWithRisingTween(CurrencyName::GIFT, CurrencyScene::Reward("GIFT", 1.f),
                                                        {0.f, 0.f}, "+1", 10.f);
  EXPECT_EQ(overlay.risingTweenList.size(), 2u) << "an idle label is shown again";
  EXPECT_TRUE(label.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(label.valueText->Alpha(), 1.f);
}

}  // namespace
