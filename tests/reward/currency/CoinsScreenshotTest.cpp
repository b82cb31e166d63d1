// Draws the balance bar with coins in flight and a rising label offscreen into
// <build>/screenshots/coins-in-flight.png, for checking their look.
#include "tests/reward/currency/CurrencyScene.h"

#include "platform/render/OffscreenBackend.h"
#include "platform/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

using CurrencyTests::CurrencyScene;

// Renders a loaded currency scene through an offscreen backend and saves one picture before the
// collects and one while their coins fly. The balances are credited and synced first, so the
// labels already show amounts when the first picture is taken. Stepping the scene then moves the
// coins, and a pixel sampled under one coin is compared with the same pixel after the coins are
// gone. The backend is attached to the global UISystem before the scene loads and detached at the
// end.
std::filesystem::path ShotPath(const std::string& name) {
  const auto folder = std::filesystem::path(NOTESWIPE_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  return folder / name;
}

// On the 540 x 960 surface, world (0, -150) becomes pixel (270, 630). Positions outside the
// picture are clamped to its edge. The offset assumes four bytes a pixel, of which the fourth is
// left out.
std::array<int, 3> PixelAt(Engine::OffscreenBackend& backend, Engine::Vector3 world) {
  SDL_Surface* surface = backend.Surface();
  // World space is screen pixels with y up and the origin at the centre.
  const int x = std::clamp(static_cast<int>(static_cast<float>(surface->w) / 2 + world.x), 0, surface->w - 1);
  const int y = std::clamp(static_cast<int>(static_cast<float>(surface->h) / 2 - world.y), 0, surface->h - 1);
  SDL_LockSurface(surface);
  const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  const std::array<int, 3> rgb{p[0], p[1], p[2]};
  SDL_UnlockSurface(surface);
  return rgb;
}

TEST(CoinsScreenshotTest, CoinsInFlightOverTheBalanceBar) {
  Engine::Log::SetStderr(false);
  CurrencyScene scene(GameTests::TestFolder("coins-shot"));
  auto backend = std::make_shared<Engine::OffscreenBackend>(Engine::PixelSize{540, 960});
  ASSERT_TRUE(backend->IsReady()) << backend->Error();
  Engine::UISystem::Get().AttachBackend(backend);
  scene.Load();
  CurrencyManager::AddTrueCurrency(CurrencyScene::Reward("USD", 12.5f));
  CurrencyManager::AddTrueCurrency(CurrencyScene::Reward("Amazon", 3.f));
  CurrencyManager::AddTrueCurrency(CurrencyScene::Reward("GIFT", 40.f));
  for (CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon, CurrencyName::GIFT}) {
    CurrencyManager::SyncTheDisplayCurrencyToTrue(currency);
  }
  scene.Frames(1);
  EXPECT_EQ(backend->Screenshot(ShotPath("coins-before.png").string()), "");

  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::USD, CurrencyScene::Reward("USD", 1.f),
                                                  Engine::Vector2{0.f, -150.f});
  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::GIFT, CurrencyScene::Reward("GIFT", 20.f));
  CurrencyCollectManager::GetRdmCurrencyWithRisingTween(CurrencyName::Amazon, CurrencyScene::Reward("Amazon", 0.5f),
                                                        {0.f, -420.f}, "+0.50", 40.f);
  // Fifteen frames are 0.25 s. Even the fastest coin, index 19, has flown only 0.25 x 2.9 = 0.725
  // of its path, so all forty are still in the air.
  scene.Frames(15);
  EXPECT_EQ(backend->Screenshot(ShotPath("coins-in-flight.png").string()), "");
  EXPECT_EQ(CurrencyCollectManager::FlyingCoins(), 40);
  // The slowest coin is drawn where it flies: once the coins are gone that pixel changes.
  const CollectTweenUI* slowest = CurrencyScene::Coins()[0];
  ASSERT_EQ(slowest->index, 0);
  const Engine::Vector3 where = slowest->GetGameObject().WorldPosition();
  const std::array<int, 3> withCoin = PixelAt(*backend, where);
  ASSERT_TRUE(scene.RunUntil([] { return CurrencyCollectManager::FlyingCoins() == 0; }, 2.f));
  // Arrived coins stay visible for 0.3 s; half a second clears them from the sampled pixel.
  scene.Frames(30);
  EXPECT_NE(PixelAt(*backend, where), withCoin);
  EXPECT_EQ(CurrencyScene::Label("USDBalance"), "$ 13.50");
  Engine::UISystem::Get().AttachBackend(nullptr);
  Engine::Log::SetStderr(true);
}

}  // namespace
