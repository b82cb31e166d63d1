// The offscreen backend keeps decoded pictures within its byte budget, draws the same pixels
// whatever the budget, and leaves nothing decoded behind when it goes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/render/OffscreenBackend.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Engine;
using namespace RenderTest;

// Named, not anonymous: the test files of this folder are compiled as one unit.
namespace OffscreenBudget {

// A picture of one colour that counts how often it was decoded (on any of the rasteriser's threads).
class CountedSource final : public PixelSource {
 public:
  CountedSource(Rgba colour, int width, int height) : _colour(colour), _width(width), _height(height) {}

  std::vector<std::uint8_t> Decode(std::string&) const override {
    ++decodes;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(_width) * _height * 4);
    for (int i = 0; i < _width * _height; ++i) {
      // A little pattern across the picture, so a texel read from the wrong place shows.
      for (int c = 0; c < 4; ++c) pixels.push_back(static_cast<std::uint8_t>(c == 3 ? _colour[3] : _colour[c] ^ (i & 7)));
    }
    return pixels;
  }

  mutable std::atomic<int> decodes{0};

 private:
  Rgba _colour;
  int _width;
  int _height;
};

struct Picture {
  std::shared_ptr<const CountedSource> source;
  std::shared_ptr<const Texture> texture;
};

// Each picture is 16 x 16: 1024 decoded bytes.
constexpr std::size_t PictureBytes = 16 * 16 * 4;

Picture MakePicture(Rgba colour) {
  auto source = std::make_shared<const CountedSource>(colour, 16, 16);
  return {source, std::make_shared<const Texture>("counted", 16, 16, source)};
}

std::vector<std::uint8_t> SurfaceBytes(const OffscreenBackend& backend) {
  const SDL_Surface* surface = backend.Surface();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(surface->pitch) * surface->h);
  std::memcpy(bytes.data(), surface->pixels, bytes.size());
  return bytes;
}

// Pictures overlapping one another, one of them drawn again over the others, half transparent:
// drawn in runs, the order of quads over each pixel must still hold.
DrawList OverlappingList(const std::vector<Picture>& pictures) {
  DrawList list;
  list.AddRect({0, 0, 40, 40}, pictures[0].texture, Color::White());
  list.AddRect({10, 10, 40, 30}, pictures[1].texture, Color{1.f, 1.f, 1.f, 0.6f});
  list.AddRect({5, 20, 50, 30}, nullptr, Color::FromRgba8(20, 200, 20, 100));
  list.AddRect({20, 5, 30, 50}, pictures[2].texture, Color{1.f, 0.5f, 1.f, 0.7f});
  list.Add(Corners({Vector2{0, 60}, Vector2{60, 0}, Vector2{64, 40}, Vector2{30, 64}}, Color{1.f, 1.f, 1.f, 0.5f},
                   pictures[0].texture));
  return list;
}

}  // namespace OffscreenBudget

TEST(OffscreenPictureBudget, EveryBudgetDrawsTheSamePixelsAndHoldsNoMoreThanItAllows) {
  using namespace OffscreenBudget;
  const auto draw = [](std::size_t budget, std::vector<std::uint8_t>& pixels, std::size_t& heldAfter) {
    const std::vector<Picture> pictures{MakePicture({250, 40, 40, 255}), MakePicture({40, 250, 40, 200}),
                                        MakePicture({40, 40, 250, 255})};
    {
      OffscreenBackend backend({64, 64}, budget);
      backend.BeginFrame(Color::FromRgba8(30, 30, 30));
      backend.Submit(OverlappingList(pictures));
      backend.EndFrame();
      pixels = SurfaceBytes(backend);
      heldAfter = backend.DecodedBytes();
    }
    for (const Picture& picture : pictures) EXPECT_FALSE(picture.texture->HoldsPixels()) << "left decoded, budget " << budget;
  };
  std::vector<std::uint8_t> whole;
  std::size_t held = 0;
  draw(OffscreenBackend::DefaultDecodedBudget, whole, held);
  EXPECT_EQ(held, 3 * PictureBytes);  // all three fit: kept for the next frame

  for (const std::size_t budget : {std::size_t{0}, PictureBytes, 2 * PictureBytes + 10}) {
    std::vector<std::uint8_t> pixels;
    draw(budget, pixels, held);
    EXPECT_LE(held, budget);
    EXPECT_TRUE(pixels == whole) << "budget " << budget << " drew other pixels";
  }
}

TEST(OffscreenPictureBudget, PicturesThatFitAreDecodedOnceAndTheLeastRecentlyDrawnGoFirst) {
  using namespace OffscreenBudget;
  const Picture a = MakePicture({200, 0, 0, 255}), b = MakePicture({0, 200, 0, 255}), c = MakePicture({0, 0, 200, 255});
  OffscreenBackend backend({32, 32}, 2 * PictureBytes);
  const auto frame = [&](std::vector<const Picture*> drawn) {
    DrawList list;
    for (const Picture* picture : drawn) list.AddRect({0, 0, 32, 32}, picture->texture, Color::White());
    backend.BeginFrame(Color::Black());
    backend.Submit(list);
    backend.EndFrame();
  };
  for (int i = 0; i < 3; ++i) frame({&a, &b});
  EXPECT_EQ(a.source->decodes, 1);
  EXPECT_EQ(b.source->decodes, 1);

  frame({&b, &c});  // three held now: a, drawn longest ago, goes
  EXPECT_FALSE(a.texture->HoldsPixels());
  EXPECT_TRUE(b.texture->HoldsPixels());
  EXPECT_TRUE(c.texture->HoldsPixels());
  EXPECT_EQ(backend.DecodedBytes(), 2 * PictureBytes);
  EXPECT_EQ(b.source->decodes, 1);
}

TEST(OffscreenPictureBudget, PicturesFreedBetweenFramesAreForgottenAndNotTouched) {
  using namespace OffscreenBudget;
  OffscreenBackend backend({32, 32}, 0);
  auto gone = std::make_unique<Picture>(MakePicture({200, 100, 0, 255}));
  DrawList list;
  list.AddRect({0, 0, 32, 32}, gone->texture, Color::White());
  backend.BeginFrame(Color::Black());
  backend.Submit(list);
  list.Clear();
  gone.reset();  // the last owner of the texture lets it go between frames
  backend.EndFrame();

  const Picture kept = MakePicture({0, 100, 200, 255});
  list.AddRect({0, 0, 16, 16}, kept.texture, Color::White());
  backend.BeginFrame(Color::Black());
  backend.Submit(list);
  backend.EndFrame();
  EXPECT_EQ(backend.Screenshot(TempPng("budget-freed.png")), "");
  EXPECT_EQ(backend.DecodedBytes(), 0u);
}
