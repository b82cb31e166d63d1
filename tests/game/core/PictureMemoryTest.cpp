// The game's pictures are decoded only where something draws them: a run with the null renderer
// holds no decoded pixels of any bundled picture, and the offscreen renderer decodes only what it
// draws.
#include "SwipeGame.h"

#include "platform/render/NullBackend.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using GameTests::SwipeGame;
using Pictures = std::set<std::shared_ptr<const Engine::Texture>>;

// Every picture that can be decoded again (the bundles' ones) the scene holds: the images'
// sprites and what the last frame drew.
Pictures BundledPictures() {
  Pictures pictures;
  const auto add = [&](const std::shared_ptr<const Engine::Texture>& picture) {
    if (picture && picture->Decodable()) pictures.insert(picture);
  };
  for (const Engine::Image* image : Engine::GameObject::FindObjectsOfType<Engine::Image>(true)) add(image->Sprite());
  for (const Engine::DrawQuad& quad : Engine::UISystem::Get().LastDrawList().Quads()) add(quad.texture);
  return pictures;
}

std::string Names(const Pictures& pictures, bool decoded) {
  std::string names;
  for (const auto& picture : pictures) {
    if (picture->HoldsPixels() == decoded) names += " " + picture->Name();
  }
  return names;
}

TEST(PictureMemoryTest, TheNullRendererDecodesNoPictureAndTheOffscreenOneDecodesWhatItDraws) {
  Engine::Log::SetStderr(false);
  SwipeGame g(GameTests::TestFolder("pictures"));
  const auto null = std::make_shared<Engine::NullBackend>(Engine::PixelSize{540, 960});
  Engine::UISystem::Ensure().AttachBackend(null);
  ASSERT_TRUE(g.StartUntilPlayable());
  g.TapTimes("RealMoney", 12);
  g.game.Seconds(1.f);
  ASSERT_GT(null->QuadCount(), 0u);

  const Pictures pictures = BundledPictures();
  ASSERT_GT(pictures.size(), 10u);
  EXPECT_EQ(Names(pictures, true), "") << "decoded without being drawn";

  const auto offscreen = std::make_shared<Engine::OffscreenBackend>(Engine::PixelSize{540, 960});
  ASSERT_TRUE(offscreen->IsReady());
  Engine::UISystem::Ensure().AttachBackend(offscreen);
  g.game.Frames(1);
  Pictures drawn;
  for (const Engine::DrawQuad& quad : Engine::UISystem::Get().LastDrawList().Quads()) {
    if (quad.texture && quad.texture->Decodable()) drawn.insert(quad.texture);
  }
  ASSERT_FALSE(drawn.empty());
  // What the frame rasterised is decoded (quads that put no pixel down may stay undecoded); what
  // it did not draw is not.
  EXPECT_NE(Names(drawn, true), "");
  Pictures undrawn;
  for (const auto& picture : BundledPictures()) {
    if (!drawn.contains(picture)) undrawn.insert(picture);
  }
  EXPECT_EQ(Names(undrawn, true), "") << "decoded without being drawn";
}

}  // namespace

namespace {

std::vector<std::uint8_t> DrawnPicture(const std::shared_ptr<Engine::OffscreenBackend>& backend) {
  Engine::UISystem::Ensure().AttachBackend(backend);
  Engine::UISystem::Get().RenderNow();
  const SDL_Surface* surface = backend->Surface();
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  return {pixels, pixels + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h};
}

}  // namespace

// What a headless screenshot does: an offscreen renderer for one picture, then gone. With no
// room for decoded pictures it draws the game screen in runs, each picture released after its
// last quad, and gives the same bytes; once it is gone no picture stays decoded.
TEST(PictureMemoryTest, AScreenshotsRendererDrawsTheSamePictureWithoutRoomAndLeavesNothingDecoded) {
  Engine::Log::SetStderr(false);
  SwipeGame g(GameTests::TestFolder("pictures-shot"));
  const auto null = std::make_shared<Engine::NullBackend>(Engine::PixelSize{540, 960});
  Engine::UISystem::Ensure().AttachBackend(null);
  ASSERT_TRUE(g.StartUntilPlayable());
  g.TapTimes("RealMoney", 3);
  g.game.Seconds(0.5f);

  std::vector<std::uint8_t> roomy, tight;
  {
    const auto backend = std::make_shared<Engine::OffscreenBackend>(Engine::PixelSize{540, 960});
    ASSERT_TRUE(backend->IsReady());
    roomy = DrawnPicture(backend);
    EXPECT_GT(backend->DecodedBytes(), 0u);
    Engine::UISystem::Get().AttachBackend(null);
  }
  EXPECT_EQ(Names(BundledPictures(), true), "") << "left decoded by a renderer that is gone";
  {
    const auto backend = std::make_shared<Engine::OffscreenBackend>(Engine::PixelSize{540, 960}, 0);
    tight = DrawnPicture(backend);
    EXPECT_EQ(backend->DecodedBytes(), 0u);
    Engine::UISystem::Get().AttachBackend(null);
  }
  EXPECT_EQ(Names(BundledPictures(), true), "");
  ASSERT_EQ(roomy.size(), tight.size());
  EXPECT_TRUE(roomy == tight) << "drawing in runs changed the picture";
}
