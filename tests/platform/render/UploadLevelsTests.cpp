// The window renderer's upload levels: which halving a quad's stretch asks for, how pictures
// are reduced, and that the renderer uploads, re-uploads, packs and frees them at those sizes
// (on SDL's software renderer, so colours are read back exactly).
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"
#include "platform/render/UploadLevels.h"
#include "tests/platform/render/QuadTarget.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Engine;
using namespace RenderTest;

// A namespace of its own: the test files of this folder build as one unit.
namespace UploadLevelsTest {

// A picture that decodes again: a left half and a right half of two colours, counting decodes.
class HalvesSource final : public PixelSource {
 public:
  HalvesSource(int width, int height, Rgba left, Rgba right) : _width(width), _height(height), _left(left), _right(right) {}
  std::vector<std::uint8_t> Decode(std::string&) const override {
    ++decodes;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < _height; ++y) {
      for (int x = 0; x < _width; ++x) {
        for (const int c : x < _width / 2 ? _left : _right) pixels.push_back(static_cast<std::uint8_t>(c));
      }
    }
    return pixels;
  }
  mutable std::atomic<int> decodes{0};

 private:
  int _width, _height;
  Rgba _left, _right;
};

constexpr Rgba Red{255, 0, 0, 255};
constexpr Rgba Blue{0, 0, 255, 255};
constexpr Rgba Green{0, 255, 0, 255};
constexpr Rgba Clear = QuadTargetClear;

std::shared_ptr<const Texture> Halves(int width, int height, Rgba left = Red, Rgba right = Blue) {
  return std::make_shared<const Texture>("halves", width, height, std::make_shared<HalvesSource>(width, height, left, right));
}

// A software renderer over a surface of its own.
struct Target : QuadTarget {
  explicit Target(int width = 320, int height = 320, bool reduce = true) : QuadTarget(width, height, AtlasOptions{}, reduce) {}
};

DrawQuad Turned(Vector2 centre, float width, float height, float degrees, std::shared_ptr<const Texture> texture) {
  const float a = degrees * std::numbers::pi_v<float> / 180.f, c = std::cos(a), s = std::sin(a);
  const auto at = [&](float x, float y) { return Vector2{centre.x + x * c - y * s, centre.y + x * s + y * c}; };
  const float w = width / 2, h = height / 2;
  return Corners({at(-w, -h), at(w, -h), at(w, h), at(-w, h)}, Color::White(), std::move(texture));
}

TEST(UploadLevels, LevelKeepsATexelPerScreenPixel) {
  struct Case {
    float scale;
    PixelSize size;
    int level;
  };
  const PixelSize art{1080, 1920};
  for (const Case c : {Case{1.f, art, 0}, Case{0.75f, art, 0}, Case{0.6f, art, 0}, Case{0.57f, art, 0},
                       Case{0.5f, art, 1}, Case{0.3f, art, 1},
                       // within the slack: layouts a hair above a half, a popup's bounce, the edge itself
                       Case{0.512f, art, 1}, Case{0.533f, art, 1}, Case{0.5f * (1.f + LevelSlack), art, 1},
                       Case{0.25f, art, MaxUploadLevel}, Case{0.05f, art, MaxUploadLevel}, Case{0.f, art, MaxUploadLevel},
                       Case{2.f, art, 0}, Case{std::nanf(""), art, 0},
                       // halving that gains nothing keeps the finer level
                       Case{0.1f, {1, 1}, 0}, Case{0.1f, {2, 1}, 1}, Case{0.1f, {1, 2}, 1}, Case{0.4f, {3, 5}, 1}}) {
    EXPECT_EQ(UploadLevelFor(c.scale, c.size), c.level) << c.scale << " of " << c.size.width << " x " << c.size.height;
  }
}

TEST(UploadLevels, LevelSizesRoundUpAndNeverVanish) {
  EXPECT_EQ(LevelSize({1080, 1920}, 1), (PixelSize{540, 960}));
  EXPECT_EQ(LevelSize({1080, 1920}, 2), (PixelSize{270, 480}));
  EXPECT_EQ(LevelSize({3, 5}, 1), (PixelSize{2, 3}));
  EXPECT_EQ(LevelSize({3, 5}, 2), (PixelSize{1, 2}));
  EXPECT_EQ(LevelSize({1, 1}, 2), (PixelSize{1, 1}));
  EXPECT_EQ(LevelSize({7, 9}, 0), (PixelSize{7, 9}));
}

TEST(UploadLevels, ShownScaleIsTheLargestStretchWhateverTheTurnOrMirror) {
  const auto texture = SolidTexture({255, 255, 255, 255}, 200, 100);
  const PixelSize size{200, 100};
  struct Case {
    const char* name;
    DrawQuad quad;
    float scale;
  };
  DrawList plain;
  plain.AddRect({10, 10, 100, 50}, texture, Color::White());
  DrawQuad mirrored = plain.Quads()[0];
  mirrored.uvs = {Vector2{1.f, 1.f}, Vector2{0.f, 1.f}, Vector2{0.f, 0.f}, Vector2{1.f, 0.f}};
  DrawQuad stretched = plain.Quads()[0];
  stretched.corners = {Vector2{0, 0}, Vector2{60, 0}, Vector2{60, 90}, Vector2{0, 90}};  // 0.3 across, 0.9 down
  DrawQuad part = plain.Quads()[0];
  part.uvs = {Vector2{0.f, 0.f}, Vector2{0.25f, 0.f}, Vector2{0.25f, 0.5f}, Vector2{0.f, 0.5f}};  // a quarter, 100 px
  DrawQuad triangle = plain.Quads()[0];
  triangle.corners[3] = triangle.corners[2];
  triangle.uvs[3] = triangle.uvs[2];
  DrawQuad line = plain.Quads()[0];
  line.uvs = {Vector2{0.5f, 0.f}, Vector2{0.5f, 0.f}, Vector2{0.5f, 1.f}, Vector2{0.5f, 1.f}};  // one column stretched
  for (const Case& c : {Case{"plain", plain.Quads()[0], 0.5f}, Case{"mirrored", mirrored, 0.5f},
                        Case{"turned 90", Turned({100, 100}, 100, 50, 90.f, texture), 0.5f},
                        Case{"turned 30", Turned({100, 100}, 60, 30, 30.f, texture), 0.3f},
                        Case{"stretched", stretched, 0.9f}, Case{"part", part, 2.f}, Case{"triangle", triangle, 0.5f}}) {
    EXPECT_NEAR(ShownScale(c.quad, size), c.scale, 1e-4f) << c.name;
  }
  EXPECT_GT(ShownScale(line, size), 1e6f) << "a quad whose uvs cover no area keeps the picture whole";
}

TEST(UploadLevels, ReducedTexelsAverageTheAreaTheyCover) {
  // A row of three texels becomes two, each covering one and a half.
  const std::vector<std::uint8_t> row{0, 0, 0, 255, 90, 90, 90, 255, 180, 180, 180, 255};
  EXPECT_EQ(ReducePixels(row, {3, 1}, 1), (std::vector<std::uint8_t>{30, 30, 30, 255, 150, 150, 150, 255}));
  // Straight colours, as bilinear sampling halves them: a transparent black texel darkens too.
  const std::vector<std::uint8_t> block{255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255};
  EXPECT_EQ(ReducePixels(block, {2, 2}, 1), (std::vector<std::uint8_t>{191, 191, 191, 191}));
  const std::vector<std::uint8_t> one{12, 34, 56, 78};
  EXPECT_EQ(ReducePixels(one, {1, 1}, 2), one);
  EXPECT_TRUE(ReducePixels(block, {3, 3}, 1).empty()) << "pixels of another size";
  // A flat picture of odd size stays exactly flat at every level.
  for (const PixelSize size : {PixelSize{3, 5}, PixelSize{7, 3}, PixelSize{1, 9}}) {
    std::vector<std::uint8_t> flat;
    for (int i = 0; i < size.width * size.height; ++i) flat.insert(flat.end(), {17, 130, 251, 200});
    for (int level = 1; level <= 3; ++level) {
      const std::vector<std::uint8_t> reduced = ReducePixels(flat, size, level);
      const PixelSize expected = LevelSize(size, level);
      ASSERT_EQ(reduced.size(), static_cast<std::size_t>(expected.width * expected.height * 4));
      for (std::size_t i = 0; i < reduced.size(); ++i) EXPECT_EQ(reduced[i], flat[i % 4]) << size.width << "x" << size.height;
    }
  }
}

TEST(SdlQuadRendererLevels, PicturesAreUploadedAtTheSizeTheyAreShown) {
  struct Case {
    const char* name;
    PixelSize shown;
    PixelSize uploaded;
  };
  // A 400 x 200 picture on quads of several sizes.
  for (const Case& c : {Case{"whole", {400, 200}, {400, 200}}, Case{"three quarters", {300, 150}, {400, 200}},
                        Case{"six tenths", {240, 120}, {400, 200}}, Case{"a bounce above half", {213, 106}, {200, 100}},
                        Case{"half", {200, 100}, {200, 100}}, Case{"under a third", {120, 60}, {200, 100}},
                        Case{"a fifth", {80, 40}, {200, 100}}}) {
    Target target(420, 220);
    const auto picture = Halves(400, 200);
    DrawList list;
    list.AddRect({0, 0, c.shown.width, c.shown.height}, picture, Color::White());
    target.Draw(list);
    EXPECT_EQ(target.quads.UploadedSize(*picture), c.uploaded) << c.name;
    EXPECT_EQ(target.quads.UploadedBytes(), static_cast<std::size_t>(c.uploaded.width * c.uploaded.height * 4)) << c.name;
    EXPECT_FALSE(picture->HoldsPixels()) << c.name << ": the decoded copy goes after the reduced upload";
    // Each half still shows its colour where it is drawn.
    EXPECT_EQ(target.At(c.shown.width / 4, c.shown.height / 2), Red) << c.name;
    EXPECT_EQ(target.At(c.shown.width * 3 / 4, c.shown.height / 2), Blue) << c.name;
  }
}

TEST(SdlQuadRendererLevels, OnlyPicturesThatDecodeAgainAreReducedAndOnlyWhenAllowed) {
  const auto made = SolidTexture(Green, 64, 64);
  const auto decodable = Halves(64, 64);
  DrawList list;
  list.AddRect({0, 0, 16, 16}, made, Color::White());
  list.AddRect({20, 0, 16, 16}, decodable, Color::White());
  Target reducing(64, 64);
  reducing.Draw(list);
  EXPECT_EQ(reducing.quads.UploadedSize(*made), (PixelSize{64, 64}));
  EXPECT_EQ(reducing.quads.UploadedSize(*decodable), (PixelSize{32, 32}));
  Target whole(64, 64, false);
  whole.Draw(list);
  EXPECT_EQ(whole.quads.UploadedSize(*decodable), (PixelSize{64, 64}));
}

TEST(SdlQuadRendererLevels, APictureDrawnLargerIsUploadedAgainAtTheFinerLevel) {
  Target target;
  const auto source = std::make_shared<HalvesSource>(200, 200, Red, Blue);
  const auto picture = std::make_shared<const Texture>("halves", 200, 200, source);
  const auto neighbour = Halves(100, 100, Green, Red);
  const auto frame = [&](int side) {
    DrawList list;
    list.AddRect({0, 0, side, side}, picture, Color::White());
    list.AddRect({220, 0, 50, 50}, neighbour, Color::White());
    target.Draw(list);
  };
  frame(50);  // a quarter
  EXPECT_EQ(target.quads.UploadedSize(*picture), (PixelSize{100, 100}));
  frame(110);  // a bounce just above a half
  EXPECT_EQ(target.quads.UploadedSize(*picture), (PixelSize{100, 100}));
  EXPECT_EQ(source->decodes, 1);
  frame(200);
  EXPECT_EQ(target.quads.UploadedSize(*picture), (PixelSize{200, 200}));
  frame(50);  // smaller again: the largest scale seen holds
  EXPECT_EQ(target.quads.UploadedSize(*picture), (PixelSize{200, 200}));
  EXPECT_EQ(source->decodes, 2);
  EXPECT_EQ(target.quads.UploadCount(), 3u) << "two of the picture, one of its neighbour";
  EXPECT_EQ(target.quads.CachedTextureCount(), 2u) << "the coarser uploads were dropped";
  EXPECT_EQ(target.quads.UploadedBytes(), static_cast<std::size_t>((200 * 200 + 50 * 50) * 4));
  EXPECT_EQ(target.At(12, 25), Red);
  EXPECT_EQ(target.At(37, 25), Blue);
  EXPECT_EQ(target.At(232, 25), Green) << "the neighbour on the page kept its texels";
  EXPECT_EQ(target.At(257, 25), Red);
}

TEST(SdlQuadRendererLevels, QuadsBatchedBeforeAFinerUploadInTheSameFrameDrawTheirOwnTexels) {
  // The picture at half its size is alone on the page's first shelf; drawn whole later in the
  // list, it takes the same corner of the page. The quad batched before must still be drawn
  // from the half-size texels, not from the top-left quarter of the whole picture.
  Target target;
  const auto picture = Halves(80, 80, Red, Blue);
  const auto neighbour = Halves(40, 100, Green, Red);
  DrawList list;
  list.AddRect({0, 0, 40, 40}, picture, Color::White());
  list.AddRect({100, 0, 80, 80}, picture, Color::White());
  list.AddRect({200, 0, 40, 100}, neighbour, Color::White());
  target.Draw(list);
  EXPECT_EQ(target.quads.UploadedSize(*picture), (PixelSize{80, 80}));
  EXPECT_EQ(target.quads.AtlasPageCount(), 1u);
  for (const auto& [x, y, colour] : {std::tuple{10, 20, Red}, std::tuple{30, 20, Blue}, std::tuple{120, 40, Red},
                                     std::tuple{160, 40, Blue}, std::tuple{210, 50, Green}, std::tuple{230, 50, Red}}) {
    EXPECT_EQ(target.At(x, y), colour) << x << ", " << y;
  }
}

TEST(SdlQuadRendererLevels, ReducedPicturesArePackedAndMoveOffThePageWhenTheyGrow) {
  Target target(640, 640);
  // 600 x 600 cannot share a page at its size; at half it can.
  const auto large = Halves(600, 600);
  const auto small = Halves(60, 60, Green, Red);
  const auto frame = [&](int side) {
    DrawList list;
    list.AddRect({0, 0, side, side}, large, Color::White());
    list.AddRect({610, 0, 20, 20}, small, Color::White());
    target.Draw(list);
  };
  frame(300);
  EXPECT_EQ(target.quads.PackedTextureCount(), 2u);
  EXPECT_EQ(target.quads.AtlasPageCount(), 1u);
  EXPECT_EQ(target.quads.UploadedSize(*large), (PixelSize{300, 300}));
  EXPECT_EQ(target.quads.UploadedSize(*small), (PixelSize{30, 30}));
  EXPECT_EQ(target.At(75, 150), Red);
  EXPECT_EQ(target.At(225, 150), Blue);
  frame(600);
  EXPECT_EQ(target.quads.PackedTextureCount(), 1u) << "at its size it has a texture of its own";
  EXPECT_EQ(target.quads.UploadedSize(*large), (PixelSize{600, 600}));
  EXPECT_EQ(target.At(150, 300), Red);
  EXPECT_EQ(target.At(450, 300), Blue);
  EXPECT_EQ(target.At(615, 10), Green);
  EXPECT_EQ(target.At(625, 10), Red);
}

TEST(SdlQuadRendererLevels, APagePackedAgainRewritesItsPicturesAtTheirLevels) {
  Target target;
  const auto first = Halves(200, 200, Red, Blue);
  const auto second = Halves(400, 400, Green, Red);
  DrawList list;
  list.AddRect({0, 0, 100, 100}, first, Color::White());
  target.Draw(list);
  EXPECT_EQ(target.quads.AtlasPageBytes(), std::size_t{256 * 256 * 4});
  // The second does not fit beside the first: the page grows and both are written again.
  list.AddRect({110, 0, 200, 200}, second, Color::White());
  target.Draw(list);
  target.Draw(list);  // the first quad of the frame before was drawn from the page as it was
  EXPECT_EQ(target.quads.AtlasPageCount(), 1u);
  EXPECT_GT(target.quads.AtlasPageBytes(), std::size_t{256 * 256 * 4});
  EXPECT_EQ(target.quads.UploadedSize(*first), (PixelSize{100, 100}));
  EXPECT_EQ(target.quads.UploadedSize(*second), (PixelSize{200, 200}));
  // Neighbouring rows too: a picture written at another row length reads back in stripes.
  for (const auto& [x, y, colour] : {std::tuple{10, 10, Red}, std::tuple{10, 11, Red}, std::tuple{90, 10, Blue},
                                     std::tuple{90, 11, Blue}, std::tuple{120, 10, Green}, std::tuple{300, 190, Red}}) {
    EXPECT_EQ(target.At(x, y), colour) << x << ", " << y;
  }
}

TEST(SdlQuadRendererLevels, APageLeftSparseShrinksToWhatItHolds) {
  Target target;
  const auto kept = Halves(200, 200, Red, Blue);
  std::vector<std::shared_ptr<const Texture>> others;
  for (int i = 0; i < 11; ++i) others.push_back(Halves(200, 200, Green, Red));
  DrawList list;
  list.AddRect({0, 0, 200, 200}, kept, Color::White());
  for (const auto& other : others) list.AddRect({400, 0, 200, 200}, other, Color::White());
  target.Draw(list);
  target.quads.ReleaseUnused();
  ASSERT_EQ(target.quads.AtlasPageCount(), 1u);
  const std::size_t grown = target.quads.AtlasPageBytes();
  EXPECT_GE(grown, std::size_t{1024 * 512 * 4});

  // A third of it gone: the page keeps its size.
  const auto keepOnly = [&](std::size_t count) {
    others.resize(count);
    list.Clear();
    list.AddRect({0, 0, 200, 200}, kept, Color::White());
    for (const auto& other : others) list.AddRect({400, 0, 200, 200}, other, Color::White());
    target.quads.ReleaseUnused();
  };
  keepOnly(7);
  EXPECT_EQ(target.quads.AtlasPageBytes(), grown);
  // All but one gone: the smallest size of the page's growth that holds it twice over.
  keepOnly(0);
  EXPECT_EQ(target.quads.AtlasPageBytes(), std::size_t{512 * 256 * 4});
  EXPECT_EQ(target.quads.UploadedSize(*kept), (PixelSize{200, 200}));
  target.Draw(list);
  for (const auto& [x, y, colour] : {std::tuple{10, 10, Red}, std::tuple{10, 11, Red}, std::tuple{190, 10, Blue},
                                     std::tuple{190, 11, Blue}, std::tuple{99, 199, Red}, std::tuple{100, 0, Blue}}) {
    EXPECT_EQ(target.At(x, y), colour) << x << ", " << y;
  }
}

TEST(SdlQuadRendererLevels, ReleasingReducedPicturesFreesTheirUploadsAndPages) {
  Target target;
  auto packed = Halves(100, 100);
  auto own = Halves(1200, 1200);  // at half still too large for a page
  DrawList list;
  list.AddRect({0, 0, 50, 50}, packed, Color::White());
  list.AddRect({60, 0, 600, 600}, own, Color::White());
  target.Draw(list);
  EXPECT_EQ(target.quads.UploadedSize(*own), (PixelSize{600, 600}));
  EXPECT_EQ(target.quads.PackedTextureCount(), 1u);
  EXPECT_EQ(target.quads.AtlasPageCount(), 1u);
  list.Clear();
  packed.reset();
  own.reset();
  target.quads.ReleaseUnused();
  EXPECT_EQ(target.quads.CachedTextureCount(), 0u);
  EXPECT_EQ(target.quads.AtlasPageCount(), 0u);
  EXPECT_EQ(target.quads.UploadedBytes(), 0u);
}

}  // namespace UploadLevelsTest
