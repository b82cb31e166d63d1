// The flyer over the game and the choose-four cards face up, face down and one opened, drawn
// with the built art. The pictures land in <build>/screenshots/fly-*.png.
#include "platform/engine/Random.h"
#include "tests/reward/fly/FlyScene.h"
#include "tests/ui/forms/BuiltArt.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace FlyTests {
namespace {

class FlyScreenshotTest : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    AnswerDefinitions({{CurrencyName::USD, 1.f}, {CurrencyName::USD, 0.5f}, {CurrencyName::Amazon, 0.86f},
                       {CurrencyName::Amazon, 0.02f}});
    backend = ShotSupport::AttachOffscreen();
  }
  void Shoot(const std::string& file) {
    RunFrames(1, 1.f / 60.f);
    EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath(file).string()), "");
  }
  // The picture's pixel at a world point (the picture's pixels, origin centre, y up).
  std::array<int, 3> At(Engine::Vector3 world) const {
    return ShotSupport::PixelAt(*backend, static_cast<int>(270.f + world.x), static_cast<int>(480.f - world.y));
  }

  std::shared_ptr<Engine::OffscreenBackend> backend;
};

TEST_F(FlyScreenshotTest, TheFlyerInFlight) {
  Flyer().Show({});
  Run(5.2f);
  Shoot("fly-flyer.png");
  // The coin it carries is drawn where the item is: most of the square on its middle is gold
  // (red and green well above blue).
  const Engine::Vector3 middle = Flyer().PPIconImg()->GetGameObject().WorldPosition();
  int gold = 0, all = 0;
  for (int dy = -24; dy <= 24; dy += 4) {
    for (int dx = -24; dx <= 24; dx += 4) {
      const auto rgb = At(middle + Engine::Vector3{static_cast<float>(dx), static_cast<float>(dy), 0.f});
      gold += rgb[0] > rgb[2] + 60 && rgb[1] > rgb[2] + 30 ? 1 : 0;
      ++all;
    }
  }
  EXPECT_GT(gold * 2, all) << gold << " of " << all;
}

TEST_F(FlyScreenshotTest, TheCardsFaceUpFaceDownAndOneOpened) {
  Engine::Random::Seed(3);
  Cards().Show({});
  Run(0.45f);
  Shoot("fly-cards-face-up.png");
  // A face-up card is light; after the turn the same spot is the violet back.
  const Engine::Vector3 spot = Card(0).GetGameObject().WorldPosition() + Engine::Vector3{-55.f, -30.f, 0.f};
  const auto up = At(spot);
  EXPECT_GT(up[0], 200);
  EXPECT_GT(up[1], 180);
  Run(4.6f);
  Shoot("fly-cards-face-down.png");
  const auto down = At(spot);
  EXPECT_GT(down[2], down[1] + 60) << "violet";
  Run(1.6f);
  Tap(Card(1).GetGameObject());
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EndVideo(true);
  Run(0.75f);
  Shoot("fly-cards-one-opened.png");
}

}  // namespace
}  // namespace FlyTests
