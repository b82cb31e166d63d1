// The wallet screens drawn with the built art over the game backdrop, fully open: both wallets,
// the card widget in each of its four states, and the card detail screen (the strip on the game
// screen: GameSceneTest). The pictures land in <build>/screenshots/wallet-*.png.
#include "tests/reward/wallet/WalletScene.h"
#include "tests/ui/forms/BuiltArt.h"

#include "reward/cards/RdmRedeemCardConfigManager.h"
#include "sdk/redeem/RdmApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace WalletTests {
namespace {

class WalletScreenshotTest : public WalletScene {
 protected:
  void SetUp() override {
    WalletScene::SetUp();
    backend = ShotSupport::AttachOffscreen();
    Frames(1);
  }
  void Shoot(const std::string& file) {
    Frames(1);
    EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath(file).string()), "");
  }

  // How far the colour on a card's button body is from grey: 0 for grey, up to 1.
  double ButtonSaturation(CurrencyName currency, int card) {
    const Engine::Vector2 centre =
        Child(Card(currency, card).GetGameObject(), "RedeemBtn").GetComponent<Engine::RectTransform>()->ScreenCenter();
    // Left of the label, on the button's body (pixels at half the canvas's units).
    const auto rgb = ShotSupport::PixelAt(*backend, static_cast<int>(centre.x) - 62, static_cast<int>(centre.y) - 4);
    const int high = std::max({rgb[0], rgb[1], rgb[2]}), low = std::min({rgb[0], rgb[1], rgb[2]});
    return high == 0 ? 0.0 : static_cast<double>(high - low) / high;
  }

  std::shared_ptr<Engine::OffscreenBackend> backend;
};

// Redeemed, cash complete and cash short in the cash wallet; an order running in the gift-card one.
TEST_F(WalletScreenshotTest, BothWalletsWithACardInEachState) {
  RdmRedeemCardConfigManager::Instance()->GetRdmRedeemCardConfig(USD, 0)->SetToRedeemed();
  SetCash(USD, 62.35f);
  OpenWallet(USD);
  Shoot("wallet-usd.png");
  EXPECT_GT(ButtonSaturation(USD, 1), 0.5) << "the $50 card's REDEEM is live";
  EXPECT_LT(ButtonSaturation(USD, 2), 0.1) << "the $100 card's REDEEM is grey";
  Wallet(USD).OnCloseBtnBtnClick();
  Seconds(0.6f);

  SetCash(Amazon, 14.5f);
  OpenWallet(Amazon);
  Tap(Child(Card(Amazon, 0).GetGameObject(), "RedeemBtn"));
  SubmitAccount("player@example.com", "player@example.com");
  WatchVideos(1);
  Seconds(0.6f);
  Shoot("wallet-amazon.png");
}

TEST_F(WalletScreenshotTest, TheCardDetailScreen) {
  SetCash(USD, 12.f);
  RdmNS::RdmApi::SetLevel(2);
  WatchVideos(5);
  OpenWallet(USD);
  Tap(Child(Card(USD, 0).GetGameObject(), "RedeemBtn"));
  Seconds(0.8f);
  Shoot("wallet-detail.png");
}

}  // namespace
}  // namespace WalletTests
