// The game screen in a real window renderer (a hidden window under the display, e.g. Xvfb with
// Mesa's software driver), drawn with pictures uploaded at the halving the window shows them at
// and at their own size: the reduced uploads hold less, and the two frames differ only by
// minified sampling. Skipped without a display that gives an accelerated renderer. Both frames
// and their difference are written to <build>/screenshots for looking at.
#include "SwipeGame.h"

#include "platform/render/NullBackend.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define NOTESWIPE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NOTESWIPE_LEAK_CHECKED 1
#endif
#endif
#ifdef NOTESWIPE_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using GameTests::SwipeGame;

constexpr int Width = 540, Height = 960;

// While one lives, the leak checker ignores new blocks: the GL driver and D-Bus, which SDL's
// video loads, keep start-up blocks for good, and once SDL unloads them the checker reports
// those from an unknown module.
struct DriverAllocations {
#ifdef NOTESWIPE_LEAK_CHECKED
  __lsan::ScopedDisabler disabler;
#endif
};

// A hidden window's accelerated renderer drawing into a picture target, as the game's window does.
class WindowTarget {
 public:
  WindowTarget() {
    [[maybe_unused]] const DriverAllocations driver;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    _videoStarted = true;
    _window.reset(SDL_CreateWindow("levels", 0, 0, Width, Height, SDL_WINDOW_HIDDEN));
    if (_window) {
      _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    }
    if (_renderer) {
      _picture.reset(
          SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, Width, Height));
    }
  }
  ~WindowTarget() {
    [[maybe_unused]] const DriverAllocations driver;
    _picture.reset();
    _renderer.reset();
    _window.reset();
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool IsReady() const { return _picture != nullptr; }
  SDL_Renderer* Renderer() const { return _renderer.get(); }

  // Draws the list over the game's clear colour and reads the picture back.
  Engine::Sdl::SurfacePtr Draw(Engine::SdlQuadRenderer& quads, const Engine::DrawList& list) {
    [[maybe_unused]] const DriverAllocations driver;
    SDL_SetRenderTarget(_renderer.get(), _picture.get());
    SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(_renderer.get());
    quads.Draw(list, Engine::PixelRect{0, 0, Width, Height});
    Engine::Sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32)};
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
      surface.reset();
    }
    return surface;
  }

 private:
  bool _videoStarted = false;
  Engine::Sdl::WindowPtr _window;
  Engine::Sdl::RendererPtr _renderer;
  Engine::Sdl::TexturePtr _picture;
};

const std::uint8_t* PixelOf(const SDL_Surface& surface, int x, int y) {
  return static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch + x * 4;
}

// The sum of colour steps between neighbouring pixels: how much edge a frame shows.
double EdgeEnergy(const SDL_Surface& surface) {
  double sum = 0;
  for (int y = 0; y + 1 < surface.h; ++y) {
    for (int x = 0; x + 1 < surface.w; ++x) {
      const std::uint8_t *p = PixelOf(surface, x, y), *right = PixelOf(surface, x + 1, y), *below = PixelOf(surface, x, y + 1);
      for (int c = 0; c < 3; ++c) sum += std::abs(p[c] - right[c]) + std::abs(p[c] - below[c]);
    }
  }
  return sum;
}

std::string ShotPath(const std::string& name) {
  const auto folder = std::filesystem::path(NOTESWIPE_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

TEST(WindowPictureLevelsTest, TheGameScreenLooksTheSameFromReducedUploadsThatHoldLess) {
  Engine::Log::SetStderr(false);
  WindowTarget target;
  if (!target.IsReady()) GTEST_SKIP() << "no display with an accelerated renderer: " << SDL_GetError();

  SwipeGame g(GameTests::TestFolder("window-levels"));
  const auto null = std::make_shared<Engine::NullBackend>(Engine::PixelSize{Width, Height});
  Engine::UISystem::Ensure().AttachBackend(null);
  ASSERT_TRUE(g.StartUntilPlayable());
  g.TapTimes("RealMoney", 6);
  g.game.Seconds(1.f);
  const Engine::DrawList list = Engine::UISystem::Get().LastDrawList();
  ASSERT_GT(list.Quads().size(), 20u);

  Engine::SdlQuadRenderer whole(target.Renderer(), Engine::AtlasOptions{}, false);
  Engine::SdlQuadRenderer reduced(target.Renderer());
  const Engine::Sdl::SurfacePtr full = target.Draw(whole, list);
  const Engine::Sdl::SurfacePtr shown = target.Draw(reduced, list);
  ASSERT_TRUE(full && shown) << SDL_GetError();

  // What each upload holds, once, for reading in the test's output.
  std::map<std::uint64_t, std::shared_ptr<const Engine::Texture>> pictures;
  for (const Engine::DrawQuad& quad : list.Quads()) {
    if (quad.texture) pictures.emplace(quad.texture->Id(), quad.texture);
  }
  for (const auto& [id, picture] : pictures) {
    const auto size = reduced.UploadedSize(*picture);
    std::cout << "upload " << picture->Name() << " " << picture->Width() << "x" << picture->Height() << " -> "
              << (size ? std::to_string(size->width) + "x" + std::to_string(size->height) : std::string("a glyph page, not counted"))
              << "\n";
  }
  std::cout << "uploads " << whole.UploadedBytes() << " bytes, " << whole.AtlasPageCount() << " pages of "
            << whole.AtlasPageBytes() << " bytes whole; " << reduced.UploadedBytes() << " bytes, "
            << reduced.AtlasPageCount() << " pages of " << reduced.AtlasPageBytes() << " bytes reduced\n";
  // The backgrounds are made at the window's size and stay whole; the buttons, icons and bars,
  // made for twice its size, are halved: a sixth of the uploads on this screen.
  EXPECT_LT(reduced.UploadedBytes(), whole.UploadedBytes() - whole.UploadedBytes() / 8);

  // A halving is what bilinear sampling of the whole picture shows at an exact half; elsewhere
  // the two differ by where the minified samples fall, a few levels on fine detail.
  Engine::Sdl::SurfacePtr difference{SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32)};
  long total = 0;
  int far = 0;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const std::uint8_t *a = PixelOf(*full, x, y), *b = PixelOf(*shown, x, y);
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        total += std::abs(a[c] - b[c]);
        worst = std::max(worst, std::abs(a[c] - b[c]));
      }
      far += worst > 32;
      auto* d = static_cast<std::uint8_t*>(difference->pixels) + y * difference->pitch + x * 4;
      d[0] = d[1] = d[2] = static_cast<std::uint8_t>(std::min(worst * 8, 255));
      d[3] = 255;
    }
  }
  const double mean = static_cast<double>(total) / (Width * Height * 3.0);
  const double farShare = static_cast<double>(far) / (Width * Height);
  const double sharpness = EdgeEnergy(*shown) / EdgeEnergy(*full);
  std::cout << "mean difference " << mean << ", pixels off by more than 32: " << farShare
            << ", edge energy reduced / whole " << sharpness << "\n";
  EXPECT_LT(mean, 0.5);
  EXPECT_LT(farShare, 0.002);
  EXPECT_GT(sharpness, 0.97) << "the reduced frame must not look softer";

  EXPECT_EQ(Engine::WritePng(full.get(), ShotPath("window-levels-whole.png")), "");
  EXPECT_EQ(Engine::WritePng(shown.get(), ShotPath("window-levels-reduced.png")), "");
  EXPECT_EQ(Engine::WritePng(difference.get(), ShotPath("window-levels-difference.png")), "");
}

}  // namespace
