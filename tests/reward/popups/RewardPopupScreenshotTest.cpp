// The reward popup drawn with the built art over the game, fully open, for each pick condition
// and each currency. The pictures land in <build>/screenshots/reward-popup-*.png.
#include "tests/reward/popups/RewardPopupScene.h"
#include "tests/ui/forms/BuiltArt.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace RewardPopupTests {
namespace {

using RdmNS::PickCondition;

class RewardPopupScreenshotTest : public RewardPopupScene {
 protected:
  void SetUp() override {
    RewardPopupScene::SetUp();
    backend = ShotSupport::AttachOffscreen();
    RunFrames(1, _frameDelta);
    game = ShotSupport::PixelAt(*backend, BesideX, BesideY);
  }
  // Opens the popup, waits until the close button has popped in and writes the picture.
  void Shoot(CurrencyName currency, PickCondition pick, float value, const std::string& file) {
    ASSERT_TRUE(Offer(currency, RdmEventName::LevelPP, pick, value));
    Run(1.6f);
    EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath(file).string()), "");
    const auto dimmed = ShotSupport::PixelAt(*backend, BesideX, BesideY);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(dimmed[c], game[c] * 0.2f, 3.f) << "black at 0.8 over the game";
  }

  // Beside the popup's body, and on the body below the light, clear of the amount and buttons
  // (540 x 960 pixels).
  static constexpr int BesideX = 15, BesideY = 100;
  static constexpr int BodyX = 55, BodyY = 560;
  std::shared_ptr<Engine::OffscreenBackend> backend;
  std::array<int, 3> game{};
};

TEST_F(RewardPopupScreenshotTest, EachPickCondition) {
  Shoot(CurrencyName::USD, PickCondition::direct, 0.3f, "reward-popup-direct.png");
  Popup(CurrencyName::USD).NormalCollectBtnBtn->Press();
  Run(0.6f);
  Shoot(CurrencyName::USD, PickCondition::doubleRule, 0.3f, "reward-popup-double.png");
  Popup(CurrencyName::USD).NormalCollectBtnBtn->Press();
  Run(0.6f);
  Shoot(CurrencyName::USD, PickCondition::ad, 0.5f, "reward-popup-ad.png");
}

// Each currency in its own colour: the body is mostly green, orange-red or blue.
TEST_F(RewardPopupScreenshotTest, EachCurrency) {
  struct Shot {
    CurrencyName currency;
    float value;
    const char* file;
    int strongest;  // channel
  };
  for (const Shot& shot : {Shot{CurrencyName::USD, 0.3f, "reward-popup-usd.png", 1},
                           Shot{CurrencyName::Amazon, 1.5f, "reward-popup-amazon.png", 0},
                           Shot{CurrencyName::GIFT, 3.f, "reward-popup-gift.png", 2}}) {
    SCOPED_TRACE(shot.file);
    Shoot(shot.currency, PickCondition::doubleRule, shot.value, shot.file);
    const auto body = ShotSupport::PixelAt(*backend, BodyX, BodyY);
    for (int c = 0; c < 3; ++c) {
      if (c != shot.strongest) {
        EXPECT_GT(body[shot.strongest], body[c] + 30);
      }
    }
    Popup(shot.currency).NormalCollectBtnBtn->Press();
    Run(0.6f);
  }
}

}  // namespace
}  // namespace RewardPopupTests
