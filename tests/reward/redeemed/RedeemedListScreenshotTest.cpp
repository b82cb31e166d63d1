// Both redeemed lists drawn with the built art over the game, fully open. The pictures land in
// <build>/screenshots/redeemed-list-*.png.
#include "tests/reward/redeemed/RedeemedListScene.h"
#include "tests/ui/forms/BuiltArt.h"

#include <gtest/gtest.h>

#include <string>

namespace RedeemedTests {
namespace {

using RedeemedListScreenshotTest = RedeemedListScene;

TEST_F(RedeemedListScreenshotTest, EachCurrency) {
  const auto backend = ShotSupport::AttachOffscreen();
  struct Shot {
    CurrencyName currency;
    const char* file;
    int strongest;  // channel of the body's colour beside the sheet
  };
  for (const Shot& shot :
       {Shot{CurrencyName::USD, "redeemed-list-usd.png", 1}, Shot{CurrencyName::Amazon, "redeemed-list-amazon.png", 0}}) {
    SCOPED_TRACE(shot.file);
    RedeemedListPanel& list = List(shot.currency);
    list.Show({});
    Run(0.5f);
    EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath(shot.file).string()), "");
    // The body's rim area left of the sheet (540 x 960 pixels).
    const auto body = ShotSupport::PixelAt(*backend, 50, 480);
    for (int c = 0; c < 3; ++c) {
      if (c != shot.strongest) {
        EXPECT_GT(body[shot.strongest], body[c] + 30);
      }
    }
    list.Hide();
    Run(0.4f);
  }
}

}  // namespace
}  // namespace RedeemedTests
