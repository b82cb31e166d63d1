// When the flyer comes: 30 s of scaled time with the redeem module open and no reward screen.
#include "tests/reward/fly/FlyScene.h"

#include <gtest/gtest.h>

#include <string>

namespace FlyTests {
namespace {

// The count adds frame times whatever their length: long waits take coarse frames.
constexpr float Coarse = 0.1f;


class HeldBackByARewardScreen : public FlyScene, public ::testing::WithParamInterface<const char*> {
 protected:
  void Open(const std::string& screen) {
    if (screen == "cards") {
      AnswerDefinitions({{CurrencyName::USD, 1.f}, {CurrencyName::USD, 0.5f}, {CurrencyName::Amazon, 0.8f}, {CurrencyName::Amazon, 0.02f}});
      Cards().Show({});
      ASSERT_TRUE(Cards().isShowIng);
    } else {
      const CurrencyName currency = screen == "USD popup" ? CurrencyName::USD : CurrencyName::Amazon;
      ASSERT_TRUE(OfferPopup(currency, 0.3f));
      ASSERT_TRUE(Popup(currency).isShowIng);
    }
  }
  void Close(const std::string& screen) {
    if (screen == "cards") {
      Tap(Cards().CloseBtnBtn->GetGameObject());
      ASSERT_FALSE(Cards().isShowIng);
    } else {
      Popup(screen == "USD popup" ? CurrencyName::USD : CurrencyName::Amazon).OnCloseBtnBtnClick();
    }
  }
};

// A reward screen left open for a minute never lets the flyer start; it starts 30 s after the
// screen closes, not earlier.
TEST_P(HeldBackByARewardScreen, ForAMinuteAndThe30sAfterItCloses) {
  const std::string screen = GetParam();
  Run(20.f, Coarse);
  Open(screen);
  Run(60.f, Coarse);
  EXPECT_FALSE(Flyer().isShowIng);
  EXPECT_FLOAT_EQ(Manager().showFlyTimer, 0.f);
  Close(screen);
  Run(29.5f, Coarse);
  EXPECT_FALSE(Flyer().isShowIng) << "29.5 s after closing";
  Run(0.6f, Coarse);
  EXPECT_TRUE(Flyer().IsFlying()) << "30 s after closing";
  EXPECT_LT(Manager().showFlyTimer, 0.2f) << "the count starts again";
}

INSTANTIATE_TEST_SUITE_P(FlyRewardTimer, HeldBackByARewardScreen, ::testing::Values("USD popup", "Amazon popup", "cards"));

using FlyRewardTimer = FlyScene;

// The flyer on its way does not stop the count: an untapped flyer comes back every 30 s.
TEST_F(FlyRewardTimer, AnUntappedFlyerComesBackEvery30s) {
  ASSERT_TRUE(RunUntilFlyer(31.f, Coarse));
  EXPECT_NEAR(SinceStart(), 30.0, 0.11);
  Run(12.f, Coarse);
  EXPECT_FALSE(Flyer().isShowIng) << "it left at the end of its path";
  EXPECT_NEAR(Manager().showFlyTimer, 12.f, 0.11f);
  ASSERT_TRUE(RunUntilFlyer(19.f, Coarse));
  EXPECT_NEAR(SinceStart(), 60.0, 0.11);
}

TEST_F(FlyRewardTimer, NothingCountsWhileTheModuleIsNotOpen) {
  for (const RdmNS::RdmStatus status : {RdmNS::RdmStatus::NOT_INIT, RdmNS::RdmStatus::INITING, RdmNS::RdmStatus::RDM_CLOSE}) {
    decisions->status = status;
    Run(35.f, Coarse);
    EXPECT_FALSE(Flyer().isShowIng);
    EXPECT_FLOAT_EQ(Manager().showFlyTimer, 0.f);
  }
  decisions->status = RdmNS::RdmStatus::RDM_OPEN;
  const double opened = SinceStart();
  ASSERT_TRUE(RunUntilFlyer(31.f, Coarse));
  EXPECT_NEAR(SinceStart() - opened, 30.0, 0.11) << "counted from the open";
}

}  // namespace
}  // namespace FlyTests
