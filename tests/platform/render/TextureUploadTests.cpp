/*
 * Draws a texture that can decode its pixels again beside one made from ready pixels for three
 * frames, then checks upload and decode counts, which of the two still holds its pixels, and the
 * colours on the software renderer's surface.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Engine;
using namespace RenderTest;

namespace {

// A solid colour made on demand, counting its decodes.
class SolidSource final : public PixelSource {
 public:
  SolidSource(Rgba colour, int count) : _colour(colour), _count(count) {}
  std::vector<std::uint8_t> Decode(std::string&) const override {
    ++decodes;
    std::vector<std::uint8_t> pixels;
    // The count is in pixels, not bytes: 16 for a 4 x 4 texture gives 64 bytes.
    for (int i = 0; i < _count; ++i) {
      for (int c : _colour) pixels.push_back(static_cast<std::uint8_t>(c));
    }
    return pixels;
  }
  // Mutable because Decode is const.
  mutable std::atomic<int> decodes{0};

 private:
  Rgba _colour;
  int _count;
};

Rgba SurfacePixel(SDL_Surface* surface, int x, int y) {
  // Rows are pitch bytes apart, which may be more than width * 4; RGBA32 keeps the bytes in R, G,
  // B, A order on any platform.
  const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(SdlQuadRenderer, KeepsADecodableTexturesPixelsOnlyInTheRenderer) {
  Sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32)};
  ASSERT_TRUE(surface);
  Sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
  ASSERT_TRUE(renderer) << SDL_GetError();
  SdlQuadRenderer quads(renderer.get());
  const auto source = std::make_shared<SolidSource>(Rgba{255, 0, 0, 255}, 16);
  const auto decodable = std::make_shared<const Texture>("decodable", 4, 4, source);
  const auto made = SolidTexture({0, 0, 255, 255});
  // Both textures stay referenced outside the loop, so ReleaseUnused must keep their uploads;
  // dropping them would raise the counts below.
  for (int frame = 0; frame < 3; ++frame) {
    DrawList list;
    list.AddRect({0, 0, 8, 16}, decodable, Color::White());
    list.AddRect({8, 0, 8, 16}, made, Color::White());
    quads.Draw(list, PixelRect{0, 0, 16, 16});
    quads.ReleaseUnused();
  }
  EXPECT_EQ(quads.UploadCount(), 2u);
  // decoded once for the upload, then dropped; the made texture cannot decode again, so it keeps its own
  EXPECT_EQ(source->decodes, 1);
  EXPECT_FALSE(decodable->HoldsPixels());
  EXPECT_TRUE(made->HoldsPixels());
  // SDL may queue draw commands, so they must run before the surface's memory is read directly.
  SDL_RenderFlush(renderer.get());
  EXPECT_EQ(SurfacePixel(surface.get(), 4, 8), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(SurfacePixel(surface.get(), 12, 8), (Rgba{0, 0, 255, 255}));
}
