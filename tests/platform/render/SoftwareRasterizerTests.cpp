/*
 * Checks SoftwareRasterizer by drawing small lists into pictures in memory and reading the pixels
 * back. Some tests compare two drawings with each other, across thread counts or between the
 * rectangle and triangle paths; others work out the expected colour by hand or compare with SDL's
 * software renderer. They share the Draw helper, which starts from a fresh grey picture each time,
 * so the value 40 in the expected colours is that background. Gradient and BusyList supply the
 * textures and the mixed scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Engine;
using namespace RenderTest;

namespace {

// A picture in memory, cleared to an opaque dark grey.
struct Picture {
  int width;
  int height;
  std::vector<std::uint8_t> pixels;

  // The pixels are sized before the body runs, so Target already points at the full buffer when it
  // is cleared.
  Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {
    SoftwareRasterizer::Clear(Target(), Color::FromRgba8(40, 40, 40));
  }
  // Points into this picture's own vector, so the picture must outlive the use of the target. Rows
  // have no padding, which lets tests compare the pixel vectors whole.
  PixelTarget Target() { return PixelTarget{pixels.data(), width, height, width * 4}; }
  Rgba At(int x, int y) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

Picture Draw(const DrawList& list, int threads, int width = 64, int height = 64) {
  Picture picture(width, height);
  SoftwareRasterizer rasterizer(threads);
  rasterizer.Draw(list, picture.Target());
  return picture;
}

// A texture whose every texel differs, so a wrong texel choice shows.
std::shared_ptr<const Texture> Gradient(int width, int height, bool translucent) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red follows x and green follows y: in a texture 8 wide, x = 3 gives 3 * 255 / 7 = 109. The
      // lower limit of 1 avoids dividing by zero when a side is one texel long.
      pixels.push_back(static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)));
      pixels.push_back(static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)));
      pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 13) % 256));
      // Translucent alpha runs from 60 to 249, so no texel is fully clear or fully opaque and
      // blending shows in all of them.
      pixels.push_back(translucent ? static_cast<std::uint8_t>(60 + (x + y) % 190) : 255);
    }
  }
  return std::make_shared<const Texture>("gradient", width, height, std::move(pixels));
}

DrawQuad Rotated(Vector2 centre, float halfW, float halfH, float radians, Color color,
                 std::shared_ptr<const Texture> texture) {
  const float c = std::cos(radians), s = std::sin(radians);
  // Turns a corner offset about the centre. With y pointing down, a positive angle looks clockwise
  // on screen, and the corner order is kept.
  auto at = [&](float x, float y) { return Vector2{centre.x + x * c - y * s, centre.y + x * s + y * c}; };
  return Corners({at(-halfW, -halfH), at(halfW, -halfH), at(halfW, halfH), at(-halfW, halfH)}, color, std::move(texture));
}

// Upright, rotated, tinted, translucent, clipped and radial-like quads in one list.
DrawList BusyList() {
  DrawList list;
  const auto opaque = Gradient(16, 16, false);
  const auto translucent = Gradient(9, 7, true);
  // The first three quads must stay upright and stay first, because the comparison with SDL picks
  // them by index.
  list.AddRect({0, 0, 300, 200}, opaque, Color::White());
  // The rectangle covers rows 20 to 109 and the clip rows 30 to 99, so ten rows are cut off at the
  // top and at the bottom.
  list.AddRect({10, 20, 250, 90}, translucent, Color{0.8f, 0.5f, 1.f, 0.7f}, PixelRect{0, 30, 300, 70});
  list.AddRect({0, 0, 300, 200}, nullptr, Color{0.f, 0.f, 0.f, 0.3f});
  // The first of these has angle 0, so its corners are still upright; the last reaches past the
  // right edge of a picture 300 wide.
  for (int i = 0; i < 12; ++i) {
    list.Add(Rotated(Vector2{40.f + 21.3f * i, 60.f + 9.7f * i}, 30.f, 18.f, 0.37f * i, Color{1.f, 1.f, 1.f, 0.85f},
                     i % 2 ? translucent : opaque));
  }
  // The last two corners coincide, so the quad amounts to a single triangle, like one slice of a
  // fan.
  DrawQuad fan = Corners({Vector2{150, 100}, Vector2{150, 10}, Vector2{290, 60}, Vector2{290, 60}}, Color{0.2f, 1.f, 0.4f, 0.6f});
  list.Add(fan);
  return list;
}

}  // namespace

// Compares bytes without tolerance, so a row drawn twice or missed where the work is divided would
// show. Drawing once more on one thread first makes sure the baseline itself can be repeated.
TEST(SoftwareRasterizer, ThreadsAndRepeatsGiveTheSameBytes) {
  const DrawList list = BusyList();
  const Picture single = Draw(list, 1, 300, 200);
  EXPECT_EQ(Draw(list, 1, 300, 200).pixels, single.pixels);
  for (const int threads : {2, 3, SoftwareRasterizer::MaxThreads}) {
    EXPECT_EQ(Draw(list, threads, 300, 200).pixels, single.pixels) << threads << " threads";
  }
}

// The same picture drawn as an upright rectangle and, with its corners listed from another
// corner, through the triangle path must come out the same.
struct PathCase {
  const char* name;
  PixelRect rect;
  // In corner order, top-left first and then clockwise; these replace the coordinates AddRect gave
  // the quad.
  std::array<Vector2, 4> uvs;
  Color color;
  bool translucent;
};

class RectAndTrianglePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(RectAndTrianglePaths, Agree) {
  const PathCase& c = GetParam();
  const auto texture = Gradient(8, 6, c.translucent);
  DrawList upright;
  upright.AddRect(c.rect, texture, c.color);
  // A copy, so the list can be cleared and filled again with the changed quad.
  DrawQuad quad = upright.Quads().front();
  quad.uvs = c.uvs;
  upright.Clear();
  upright.Add(quad);
  DrawQuad turned = quad;
  for (int i = 0; i < 4; ++i) {
    // Corner 0 becomes the old corner 1, so the first side now runs down instead of across.
    // Texture coordinates move along with their corners, which leaves the picture the same.
    turned.corners[static_cast<std::size_t>(i)] = quad.corners[static_cast<std::size_t>((i + 1) % 4)];
    turned.uvs[static_cast<std::size_t>(i)] = quad.uvs[static_cast<std::size_t>((i + 1) % 4)];
  }
  DrawList triangles;
  triangles.Add(turned);
  const Picture a = Draw(upright, 1), b = Draw(triangles, 1);
  // A pixel counts once however many channels differ. The allowance is the rectangle's width plus
  // height, so OwnSize may differ in 14 of its 48 pixels.
  int differing = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) differing += a.At(x, y) != b.At(x, y);
  }
  // Rounding of the two mappings may pick a neighbouring texel on a few texel borders.
  EXPECT_LE(differing, c.rect.width + c.rect.height) << c.name;
  EXPECT_EQ(a.At(c.rect.x + 1, c.rect.y + 1), b.At(c.rect.x + 1, c.rect.y + 1)) << c.name;
  // The pixel just left of the rectangle must still be background, so a case needs an x of at
  // least 1.
  EXPECT_EQ(a.At(c.rect.x - 1, c.rect.y), Rgba({40, 40, 40, 255})) << c.name;
}

// Rectangles have to fit the default picture of 64 by 64. Mirrored swaps left and right in u; Part
// stretches texels 2 to 5 across and 3 to 5 down. The names become part of the test names, where
// googletest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectAndTrianglePaths,
    ::testing::Values(
        PathCase{"OwnSize", {5, 7, 8, 6}, {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}, Color::White(), false},
        PathCase{"Stretched", {3, 2, 50, 37}, {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}, Color::White(), true},
        PathCase{"Mirrored", {10, 10, 40, 30}, {Vector2{1, 0}, Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}},
                 Color{0.5f, 1.f, 0.25f, 0.6f}, true},
        PathCase{"Part", {2, 30, 60, 20}, {Vector2{0.25f, 0.5f}, Vector2{0.75f, 0.5f}, Vector2{0.75f, 1}, Vector2{0.25f, 1}},
                 Color::White(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoftwareRasterizer, TexelsAreTakenNearestAtPixelCentres) {
  const auto texture = Gradient(8, 6, true);
  DrawList list;
  list.AddRect({0, 0, 8, 6}, texture, Color::White());     // its own size: texels as they are (over grey)
  list.AddRect({10, 0, 16, 12}, texture, Color::White());  // twice the size: each texel covers 2 x 2
  const Picture picture = Draw(list, 1);
  const auto expect = [&](int px, int py, int tx, int ty) {
    const Color t = texture->PixelAt(tx, ty);
    // PixelAt gives channels as floats, so they are turned back into bytes before the blend is
    // worked out in integers.
    const int a = static_cast<int>(t.a * 255.f + 0.5f);
    Rgba want;
    const int channels[3] = {static_cast<int>(t.r * 255.f + 0.5f), static_cast<int>(t.g * 255.f + 0.5f),
                             static_cast<int>(t.b * 255.f + 0.5f)};
    // Blends over the grey 40, with 127 added to round to nearest. The comparison below allows a
    // difference of 1 for other ways of rounding.
    for (int c = 0; c < 3; ++c) want[static_cast<std::size_t>(c)] = (channels[c] * a + 40 * (255 - a) + 127) / 255;
    want[3] = 255;
    const Rgba got = picture.At(px, py);
    EXPECT_TRUE(Near(got, want, 1)) << "pixel " << px << "," << py << " texel " << tx << "," << ty << " got " << got[0]
                                    << "," << got[1] << "," << got[2];
  };
  // Each entry is a pixel and the texel it should show. Pixel 17 in the doubled copy has its
  // centre 7.5 pixels in, which is 3.75 texels, so texel 3.
  for (const auto& [px, py, tx, ty] : std::vector<std::array<int, 4>>{
           {0, 0, 0, 0}, {7, 5, 7, 5}, {3, 2, 3, 2}, {10, 0, 0, 0}, {11, 1, 0, 0}, {12, 0, 1, 0}, {25, 11, 7, 5}, {17, 6, 3, 3}}) {
    expect(px, py, tx, ty);
  }
}

TEST(SoftwareRasterizer, BlendsEveryPixelOfASpanAlike) {
  // Spans of every length up to a few vector widths, so vector and single-pixel paths both run.
  const auto texture = SolidTexture({200, 100, 50, 128});
  DrawList list;
  for (int length = 1; length <= 13; ++length) {
    // Rows are two apart and the columns start 20 apart, so spans of up to 13 pixels never touch
    // and each has grey after it.
    list.AddRect({0, length * 2, length, 1}, texture, Color::White());
    list.AddRect({20, length * 2, length, 1}, texture, Color{1.f, 0.5f, 1.f, 0.5f});
    list.AddRect({40, length * 2, length, 1}, nullptr, Color{0.f, 1.f, 0.f, 0.25f});
  }
  const Picture picture = Draw(list, 1);
  // 200 * 128 / 255 + 40 * 127 / 255, and so on, rounded.
  const Rgba white{120, 70, 45, 255};
  // The tint halves both green and alpha: 100 becomes 50, and 128 * 128 / 255 gives 64, which
  // leaves 191 for the background.
  const Rgba tinted{{(200 * 64 + 40 * 191 + 127) / 255, (50 * 64 + 40 * 191 + 127) / 255, (50 * 64 + 40 * 191 + 127) / 255, 255}};
  const Rgba plain{{(40 * 191 + 127) / 255, (255 * 64 + 40 * 191 + 127) / 255, (40 * 191 + 127) / 255, 255}};
  for (int length = 1; length <= 13; ++length) {
    for (int x = 0; x < length; ++x) {
      EXPECT_TRUE(Near(picture.At(x, length * 2), white, 1)) << length << " " << x;
      EXPECT_TRUE(Near(picture.At(20 + x, length * 2), tinted, 1)) << length << " " << x;
      EXPECT_TRUE(Near(picture.At(40 + x, length * 2), plain, 1)) << length << " " << x;
      // Exact equality within a span, because the tolerance of 1 above would hide vector and
      // single-pixel code rounding differently.
      EXPECT_EQ(picture.At(x, length * 2), picture.At(0, length * 2)) << length << " " << x;
      EXPECT_EQ(picture.At(20 + x, length * 2), picture.At(20, length * 2)) << length << " " << x;
    }
    // The pixel after the span must be untouched, which catches vector writes that run over the
    // end.
    EXPECT_EQ(picture.At(length, length * 2), Rgba({40, 40, 40, 255}));
  }
}

TEST(SoftwareRasterizer, NeighboursSharingAnEdgeNeitherOverlapNorLeaveAGap) {
  // Translucent tiles: a pixel drawn twice would be darker, a gap would stay grey.
  DrawList list;
  const Color half{1.f, 1.f, 1.f, 0.5f};
  // With the two triangles meeting along the diagonal, pixels there must be painted by just one of
  // them.
  list.Add(Rotated(Vector2{32.f, 32.f}, 20.f, 14.f, 0.61f, half, nullptr));  // its own diagonal is shared
  const Picture rotated = Draw(list, 1);
  list.Clear();
  // Two tiles meeting on a slanted edge, and two meeting at x = 20.4.
  list.Add(Corners({Vector2{4, 4}, Vector2{30.3f, 4}, Vector2{20.7f, 60}, Vector2{4, 60}}, half));
  list.Add(Corners({Vector2{30.3f, 4}, Vector2{60, 4}, Vector2{60, 60}, Vector2{20.7f, 60}}, half));
  const Picture tiles = Draw(list, 1);
  // A second coat would give (255 * 128 + 148 * 127) / 255, about 202, far outside the tolerance
  // of 1.
  const Rgba once{148, 148, 148, 255};  // (255 * 128 + 40 * 127) / 255
  for (const Picture* picture : {&rotated, &tiles}) {
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const Rgba got = picture->At(x, y);
        EXPECT_TRUE(got == Rgba({40, 40, 40, 255}) || Near(got, once, 1)) << x << "," << y;
      }
    }
  }
  // The loop above accepts grey anywhere and so finds overlaps. The two tiles fill 4 to 60 both
  // ways, so here grey is refused as well and a gap on the slanted edge fails.
  for (int y = 4; y < 60; ++y) {
    for (int x = 4; x < 60; ++x) EXPECT_TRUE(Near(tiles.At(x, y), once, 1)) << x << "," << y;
  }
}

TEST(SoftwareRasterizer, DegenerateAndOffPictureQuadsDrawNothing) {
  DrawList list;
  list.Add(Corners({Vector2{5, 5}, Vector2{5, 5}, Vector2{5, 5}, Vector2{5, 5}}, Color::White()));
  list.Add(Corners({Vector2{1, 1}, Vector2{30, 30}, Vector2{60, 60}, Vector2{60, 60}}, Color::White()));  // a line
  const float nan = std::nanf("");
  // Each triangle of this quad uses corner 0, whose x is NaN, so neither has a usable area.
  list.Add(Corners({Vector2{nan, 0}, Vector2{10, nan}, Vector2{10, 10}, Vector2{0, 10}}, Color::White(), SolidTexture({255, 0, 0, 255})));
  list.AddRect({-500, -500, 100, 100}, nullptr, Color::White());
  list.AddRect({1000, 0, 100, 100}, nullptr, Color::White());
  // Covers the whole picture in white, so it would show at once if the missing texels were
  // ignored.
  list.AddRect({0, 0, 64, 64}, SolidTexture({0, 0, 0, 0}, 0, 0), Color::White());  // an empty texture
  const Picture picture = Draw(list, 2);
  for (int y = 0; y < 64; ++y) {
    // ASSERT stops at the first wrong pixel instead of reporting up to 4096 of them.
    for (int x = 0; x < 64; ++x) ASSERT_EQ(picture.At(x, y), Rgba({40, 40, 40, 255})) << x << "," << y;
  }
}

// Against SDL's software renderer, which drew offscreen pictures before. Pixels differ where the
// two pick neighbouring texels: here texels are taken at pixel centres (as a GPU does), so a
// stretched texture's texel borders may move by a pixel, and the test textures change sharply
// from texel to texel, so those pixels differ a lot.
struct SdlCase {
  const char* name;
  // True keeps the whole of BusyList; false leaves only upright quads.
  bool turned;
  // Upper limit for the average difference per channel, on the scale of 0 to 255 and with alpha
  // included.
  double meanBound;
  // Upper limit for the share of pixels with some channel off by more than 24. It catches a small
  // area that is badly wrong, which the mean would dilute.
  double farShareBound;
};

class StaysCloseToSdlsSoftwareRenderer : public ::testing::TestWithParam<SdlCase> {};

TEST_P(StaysCloseToSdlsSoftwareRenderer, WithinBounds) {
  const SdlCase& c = GetParam();
  DrawList list = BusyList();
  if (!c.turned) {
    DrawList upright;
    // Keeps the three upright quads at the head of BusyList and adds one drawn at its texture's
    // own size.
    for (std::size_t i = 0; i < 3; ++i) upright.Add(list.Quads()[i]);
    upright.AddRect({200, 150, 16, 16}, Gradient(16, 16, true), Color{1.f, 0.6f, 0.3f, 0.8f});
    list = upright;
  }
  const Picture ours = Draw(list, 2, 300, 200);

  // Starts from the same grey as ours, so only the drawing can differ.
  Picture theirs(300, 200);
  // The surface uses the picture's memory without copying or owning it. Since theirs is declared
  // first, it is destroyed after the surface and the renderer.
  Sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormatFrom(theirs.pixels.data(), 300, 200, 32, 300 * 4,
                                                             SDL_PIXELFORMAT_RGBA32)};
  ASSERT_TRUE(surface);
  Sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
  ASSERT_TRUE(renderer) << SDL_GetError();
  SdlQuadRenderer quads(renderer.get());
  quads.Draw(list, PixelRect{0, 0, 300, 200});
  // SDL may hold draw commands back in a batch; the pixels are complete only after the flush.
  SDL_RenderFlush(renderer.get());

  long total = 0;
  int far = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      const Rgba a = ours.At(x, y), b = theirs.At(x, y);
      int worst = 0;
      for (std::size_t k = 0; k < 4; ++k) {
        const int difference = std::abs(a[k] - b[k]);
        total += difference;
        worst = std::max(worst, difference);
      }
      far += worst > 24;
    }
  }
  // 60000 pixels of four channels make 240000 values, so a bound of 3.0 allows a total difference
  // below 720000.
  const double mean = static_cast<double>(total) / (300.0 * 200.0 * 4.0);
  const double farShare = static_cast<double>(far) / (300.0 * 200.0);
  // Each message also prints the other figure, so one failure shows whether the difference is
  // spread out or concentrated.
  EXPECT_LT(mean, c.meanBound) << c.name << ", far " << farShare;
  EXPECT_LT(farShare, c.farShareBound) << c.name << ", mean " << mean;
}

// Turned gets wider bounds because its slanted quads add edges and texel borders where the two
// renderers may choose differently. Its 0.06 allows fewer than 3600 far pixels, against 2400 for
// Upright.
INSTANTIATE_TEST_SUITE_P(Cases, StaysCloseToSdlsSoftwareRenderer,
                         ::testing::Values(SdlCase{"Upright", false, 3.0, 0.04}, SdlCase{"Turned", true, 6.0, 0.06}),
                         [](const auto& info) { return std::string(info.param.name); });
