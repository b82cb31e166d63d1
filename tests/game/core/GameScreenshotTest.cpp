#include "SwipeGame.h"

#include "platform/render/OffscreenBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

using GameTests::SwipeGame;

std::filesystem::path ShotPath(const std::string& name) {
  const auto folder = std::filesystem::path(NOTESWIPE_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  return folder / name;
}

// How many different colours (in steps of 16 per channel) the picture holds: a blank or
// single-colour picture has a handful, a drawn scene hundreds.
int ColourVariety(Engine::OffscreenBackend& backend) {
  SDL_Surface* surface = backend.Surface();
  SDL_LockSurface(surface);
  std::set<int> colours;
  for (int y = 0; y < surface->h; y += 7) {
    for (int x = 0; x < surface->w; x += 7) {
      const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
    }
  }
  SDL_UnlockSurface(surface);
  return static_cast<int>(colours.size());
}

TEST(GameScreenshotTest, StartSceneGameSceneAndSwipesDraw) {
  Engine::Log::SetStderr(false);
  SwipeGame g(GameTests::TestFolder("shots"));
  auto backend = std::make_shared<Engine::OffscreenBackend>(Engine::PixelSize{540, 960});
  ASSERT_TRUE(backend->IsReady()) << backend->Error();
  Engine::UISystem::Get().AttachBackend(backend);

  Qorvin::FrameworkEntry::Instance();
  Engine::SceneManager::LoadScene("Start");
  g.game.Seconds(1.f);
  EXPECT_EQ(backend->Screenshot(ShotPath("game-start.png").string()), "");
  EXPECT_GT(ColourVariety(*backend), 40);

  ASSERT_TRUE(g.RunUntil([] { return GameMainRoot::Find() != nullptr && GameMainRoot::Find()->GameCanStart(); }, 12.f));
  g.game.Frames(1);
  EXPECT_EQ(backend->Screenshot(ShotPath("game-main.png").string()), "");
  EXPECT_GT(ColourVariety(*backend), 40);

  std::string error;
  for (int i = 0; i < 4; ++i) g.Tap("RealMoney");
  Engine::UIScript::PointerAtTarget("RealMoney", false, error);
  g.game.Frames(8);
  EXPECT_EQ(backend->Screenshot(ShotPath("game-swipe.png").string()), "");
  Engine::Log::SetStderr(true);
}

}  // namespace
