// The rasteriser's shortcuts (rows read whole, columns shuffled in groups of eight, texels stepped
// in vector lanes, transparent and opaque runs skipped, short tails) must give exactly the bytes
// of the pixel-by-pixel arithmetic, wherever a shortcut could start or stop applying.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/render/SoftwareRasterizer.h"
#include "tests/platform/render/ReferenceRasterizer.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Engine;
using namespace RenderTest;

namespace {

// Selects the alpha pattern in Patterned: 255 throughout, values from 1 to 254, or runs that
// include both 0 and 255.
enum class Alpha { Opaque, Translucent, Mixed };

// Every texel differs in colour; Mixed has runs of clear and of opaque texels of several lengths
// (so whole groups of eight are skipped or copied, and groups straddle the changes) among
// translucent ones.
std::shared_ptr<const Texture> Patterned(int width, int height, Alpha alpha) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.push_back(static_cast<std::uint8_t>((x * 37 + y * 11) % 256));
      pixels.push_back(static_cast<std::uint8_t>((x * 5 + y * 53) % 256));
      pixels.push_back(static_cast<std::uint8_t>((x * x + y * 7) % 256));
      std::uint8_t a = 255;
      // The remainder is 0 to 253, so adding 1 keeps alpha off both 0 and 255 and no texel is
      // fully clear or fully opaque.
      if (alpha == Alpha::Translucent) a = static_cast<std::uint8_t>(1 + (x * 3 + y) % 254);
      if (alpha == Alpha::Mixed) {
        // One period of 29 texels holds 11 clear, 12 opaque and 6 translucent ones, the last with
        // alpha 23 * 9 = 207 up to 28 * 9 = 252. Because of y / 3 the pattern moves one texel to
        // the left every three rows, so the changes fall at different places within a group of
        // eight.
        const int run = (x + y / 3) % 29;
        a = run < 11 ? 0 : run < 23 ? 255 : static_cast<std::uint8_t>(run * 9);
      }
      pixels.push_back(a);
    }
  }
  return std::make_shared<const Texture>("patterned", width, height, std::move(pixels));
}

// Corners run clockwise from the top left, and the default UVs follow the same order to show the
// whole texture upright. Passing the UVs in another order mirrors the picture.
DrawQuad Quad(std::array<Vector2, 4> corners, std::shared_ptr<const Texture> texture, Color color,
              std::array<Vector2, 4> uvs = {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
  DrawQuad quad = Corners(corners, color, std::move(texture));
  quad.uvs = uvs;
  return quad;
}

DrawQuad Upright(float x, float y, float width, float height, std::shared_ptr<const Texture> texture, Color color) {
  return Quad({Vector2{x, y}, Vector2{x + width, y}, Vector2{x + width, y + height}, Vector2{x, y + height}},
              std::move(texture), color);
}

// Rotates the four corners about the centre while keeping their order. With y pointing down, a
// positive angle turns the quad clockwise on the picture.
DrawQuad Turned(Vector2 centre, float halfW, float halfH, float radians, std::shared_ptr<const Texture> texture,
                Color color) {
  const float c = std::cos(radians), s = std::sin(radians);
  auto at = [&](float x, float y) { return Vector2{centre.x + x * c - y * s, centre.y + x * s + y * c}; };
  return Quad({at(-halfW, -halfH), at(halfW, -halfH), at(halfW, halfH), at(-halfW, halfH)}, std::move(texture), color);
}

const Color Tinted{0.9f, 0.4f, 0.7f, 1.f};
const Color Faded{1.f, 1.f, 1.f, 0.55f};
const Color TintedFaded{0.3f, 0.8f, 1.f, 0.4f};
// Covers each pairing of plain or tinted colour with full or reduced alpha. Code below indexes it
// modulo 4, so its length matters.
const Color AllColours[] = {Color::White(), Tinted, Faded, TintedFaded};

struct FastPathCase {
  const char* name;
  int width, height;  // of the picture
  // A function rather than a finished list, so the textures are built when the case runs and not
  // while the program starts.
  std::function<DrawList()> list;
};

// Rectangles drawn at texture widths times `scales`, each starting at a fractional position and
// with every span length from 1 to 19 pixels and some around 32 next to one another.
DrawList ScaledRects(std::initializer_list<float> scales, Alpha alpha, int textureWidth = 40) {
  DrawList list;
  const auto texture = Patterned(textureWidth, 9, alpha);
  float y = 0.3f;
  for (const float scale : scales) {
    for (const Color& colour : AllColours) {
      list.Add(Upright(1.4f, y, static_cast<float>(textureWidth) * scale, 9.f * scale, texture, colour));
      // Leaves a gap of one pixel between rectangles. The step also moves the fraction of y: at
      // scale 1.5 it is 14.5, so the starts alternate between two positions within a pixel.
      y += 9.f * scale + 1.f;
    }
  }
  // The drawn width is length * 1.7, from 1.7 to 32.3 pixels; length 10 gives 17 pixels starting
  // at (30, 12). Each rectangle is five rows high and starts one row below the previous one, so
  // neighbours overlap.
  for (int length = 1; length <= 19; ++length) {
    list.Add(Upright(static_cast<float>(length * 3), 2.f + static_cast<float>(length), static_cast<float>(length) * 1.7f,
                     5.f, texture, AllColours[length % 4]));
  }
  // In groups of eight, 31 pixels leave a tail of seven, 32 leave none and 33 leave one.
  for (const int length : {31, 32, 33}) list.Add(Upright(200.f, 10.f + static_cast<float>(length), static_cast<float>(length), 3.f, texture, Faded));
  return list;
}

// Texel (x, y) of a 256 x 256 texture made of `texel`.
std::shared_ptr<const Texture> Table(const std::function<std::array<int, 4>(int, int)>& texel) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      // Keeps the low eight bits, so the callers' formulas may run past 255: x * 7 + y at (255, 0)
      // is 1785 and is stored as 249.
      for (const int channel : texel(x, y)) pixels.push_back(static_cast<std::uint8_t>(channel & 255));
    }
  }
  return std::make_shared<const Texture>("table", 256, 256, std::move(pixels));
}

const FastPathCase Cases[] = {
    {"EveryAlphaOverVariedPixels", 256, 256,
     [] {
       // Every source alpha meets every channel value and a spread of picture values below, at
       // the texture's own size, just wider (column groups) and slightly turned (stepped).
       DrawList list;
       list.AddRect({0, 0, 256, 256}, Table([](int x, int y) { return std::array<int, 4>{x, y, x * 7 + y, x * 3 + y * 5}; }),
                    Color::White());
       // Alpha equals x while red equals y, so the 65536 texels hold each pair of alpha and red
       // value once. Texel (200, 10), for example, has alpha 200, red 10 and green 245.
       const auto over = Table([](int x, int y) { return std::array<int, 4>{y, 255 - y, y * 11, x}; });
       list.AddRect({0, 0, 256, 256}, over, Color::White());
       list.AddRect({0, 0, 256, 256}, over, TintedFaded);
       list.Add(Upright(0.f, 0.f, 256.3f, 256.f, over, Tinted));
       list.Add(Turned(Vector2{128, 128}, 128.f, 128.f, 0.02f, over, Faded));
       return list;
     }},
    {"OwnSizeAndPlain", 240, 120,
     [] {
       DrawList list;
       const auto texture = Patterned(37, 13, Alpha::Mixed);
       // Whole-pixel positions and the texture's own 37 x 13 size put one texel on each pixel,
       // once for each of the four colours.
       for (int i = 0; i < 4; ++i) list.Add(Upright(3.f + 50.f * i, 5.f, 37, 13, texture, AllColours[i]));
       // Widths 1 to 19 at whole positions give spans with tails of every length, plain on the
       // left and textured on the right. Rows are 4 apart and 3 high, so they stay separate.
       for (int length = 1; length <= 19; ++length) {
         list.Add(Upright(2.f, 20.f + 4.f * length, static_cast<float>(length), 3.f, nullptr, AllColours[length % 4]));
         list.Add(Upright(60.f, 20.f + 4.f * length, static_cast<float>(length), 3.f, texture, AllColours[length % 4]));
       }
       list.Add(Upright(100.f, 30.f, 33.f, 40.f, nullptr, Color{0.2f, 0.5f, 0.9f, 1.f}));
       // Overlaps the opaque rectangle drawn just before it, where a trace of the orange would
       // show.
       list.Add(Upright(110.f, 40.f, 95.f, 40.f, nullptr, Color{0.9f, 0.5f, 0.1f, 0.001f}));  // fades to 0
       return list;
     }},
    {"ScalesAroundOneAndTwo", 260, 400,
     [] { return ScaledRects({0.999f, 1.001f, 1.5f, 1.999f, 2.f, 2.001f, 3.f}, Alpha::Mixed); }},
    {"ScalesBelowOne", 260, 300,
     [] { return ScaledRects({0.9f, 0.5f, 0.499f, 0.33f, 0.26f, 0.25f, 0.2f, 0.1f}, Alpha::Translucent, 200); }},
    {"OpaqueStretched", 260, 400, [] { return ScaledRects({1.3f, 2.f, 0.57f}, Alpha::Opaque); }},
    {"NarrowTextures", 200, 160,
     [] {
       DrawList list;
       // The widths sit around one group of eight: fewer texels than a group, exactly one group,
       // and one texel more.
       for (const int width : {1, 3, 7, 8, 9}) {
         const auto texture = Patterned(width, 5, Alpha::Mixed);
         for (const float scale : {0.7f, 1.f, 2.5f, 9.3f}) {
           // At scale 9.3 the textures of 8 and 9 texels reach past x = 200, so these also get cut
           // at the picture's right edge.
           list.Add(Upright(static_cast<float>(width) * 19.f, scale * 14.f, static_cast<float>(width) * scale, 12.f, texture, Tinted));
         }
       }
       return list;
     }},
    {"MirroredAndPartUvs", 220, 200,
     [] {
       DrawList list;
       const auto texture = Patterned(50, 30, Alpha::Mixed);
       list.Add(Quad({Vector2{3, 4}, Vector2{131, 4}, Vector2{131, 70}, Vector2{3, 70}}, texture, Color::White(),
                     {Vector2{1, 0}, Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}}));
       // Uses half of the texture's width, u from 0.2 to 0.7, and runs v from 0.9 up to 0.1, so
       // this part appears upside down.
       list.Add(Quad({Vector2{10, 80}, Vector2{200.5f, 80}, Vector2{200.5f, 190}, Vector2{10, 190}}, texture, Tinted,
                     {Vector2{0.2f, 0.9f}, Vector2{0.7f, 0.9f}, Vector2{0.7f, 0.1f}, Vector2{0.2f, 0.1f}}));
       // Here u goes from -0.5 to 1.7 over 75 pixels, which leaves about the first 17 and the last
       // 24 pixels outside the texture.
       list.Add(Quad({Vector2{140, 5}, Vector2{215, 5}, Vector2{215, 60}, Vector2{140, 60}}, texture, Faded,
                     {Vector2{-0.5f, -0.2f}, Vector2{1.7f, -0.2f}, Vector2{1.7f, 1.4f}, Vector2{-0.5f, 1.4f}}));
       return list;
     }},
    {"ClipsAndPictureEdges", 203, 157,
     [] {
       DrawList list;
       const auto texture = Patterned(64, 48, Alpha::Mixed);
       list.AddRect({-37, -21, 300, 220}, texture, Faded);  // larger than the picture
       list.AddRect({5, 5, 190, 140}, texture, Tinted, PixelRect{13, 7, 171, 131});
       // The clip leaves a strip three pixels wide, shorter than a group of eight, starting in the
       // middle of the rectangle.
       list.AddRect({5, 5, 190, 140}, texture, Color::White(), PixelRect{97, 1, 3, 150});
       list.AddRect({180, 140, 90, 60}, texture, TintedFaded);  // past the right and bottom edges
       list.Add(Turned(Vector2{100, 80}, 90.f, 50.f, 0.3f, texture, Faded));
       list.Add(Turned(Vector2{190, 10}, 60.f, 40.f, -0.8f, texture, Tinted));
       DrawQuad clipped = Turned(Vector2{60, 100}, 70.f, 45.f, 1.1f, texture, Color::White());
       clipped.clip = PixelRect{21, 33, 77, 91};
       list.Add(clipped);
       // One-pixel rectangles on the first and last pixel of the 203 x 157 picture, each shrinking
       // the whole texture to a single pixel.
       list.AddRect({0, 0, 1, 1}, texture, Color::White());
       list.AddRect({202, 156, 1, 1}, texture, Color::White());
       return list;
     }},
    {"TurnedQuads", 300, 300,
     [] {
       DrawList list;
       const auto mixed = Patterned(64, 32, Alpha::Mixed), opaque = Patterned(30, 40, Alpha::Opaque);
       for (int i = 0; i < 16; ++i) {
         const float angle = 0.013f + 0.41f * static_cast<float>(i);
         // Odd i pairs the mixed texture with the two tinted colours and even i pairs the opaque
         // one with the other two. Angles run from 0.013 to 6.163, just short of a full turn, and
         // half sizes from 4 x 3 up to 40 x 17.
         list.Add(Turned(Vector2{30.f + 17.f * i, 40.f + 15.f * i}, 4.f + 9.f * (i % 5), 3.f + 7.f * (i % 3), angle,
                         i % 2 ? mixed : opaque, AllColours[i % 4]));
       }
       list.Add(Turned(Vector2{150, 150}, 140.f, 100.f, 0.07f, mixed, Color::White()));
       list.Add(Turned(Vector2{150, 150}, 2.f, 120.f, 0.5f, nullptr, TintedFaded));  // a thin plain quad
       return list;
     }},
    {"TexelsFarOutsideTheTexture", 160, 120,
     [] {
       DrawList list;
       const auto texture = Patterned(400, 20, Alpha::Mixed);
       // Texel coordinates far beyond 32-bit fixed point, clamped to the texture's edge.
       list.Add(Quad({Vector2{5, 5}, Vector2{150, 12}, Vector2{140, 110}, Vector2{2, 100}}, texture, Tinted,
                     {Vector2{-300, -40}, Vector2{400, -40}, Vector2{400, 90}, Vector2{-300, 90}}));
       // The right-hand corners ask for u = 1e6 on a texture 400 texels wide, which is texel 4e8.
       list.Add(Quad({Vector2{40, 5}, Vector2{120, 30}, Vector2{100, 80}, Vector2{30, 60}}, texture, Faded,
                     {Vector2{0, 0}, Vector2{1e6f, 0}, Vector2{1e6f, 1}, Vector2{0, 1}}));
       return list;
     }},
    {"RandomMix", 331, 263,
     [] {
       DrawList list;
       // The fixed seed repeats the same mix on each run of one build. Another standard library or
       // compiler may place the quads differently, as neither the distribution's algorithm nor the
       // order of evaluating function arguments is fixed by the language.
       std::mt19937 random(20261225);
       std::uniform_real_distribution<float> unit(0.f, 1.f);
       const std::shared_ptr<const Texture> textures[] = {Patterned(33, 17, Alpha::Mixed), Patterned(128, 64, Alpha::Opaque),
                                                          Patterned(9, 40, Alpha::Translucent), nullptr};
       for (int i = 0; i < 120; ++i) {
         const auto& texture = textures[i % 4];
         // About three in ten colours are fully opaque, since a random alpha would hardly ever
         // come out as exactly 1.
         const Color colour{unit(random), unit(random), unit(random), unit(random) < 0.3f ? 1.f : unit(random)};
         // Turning every third quad while the textures cycle by four means each texture, and the
         // plain quad too, is drawn both turned and upright.
         if (i % 3 == 0) {
           list.Add(Turned(Vector2{unit(random) * 331.f, unit(random) * 263.f}, 1.f + unit(random) * 90.f,
                           1.f + unit(random) * 60.f, unit(random) * 6.3f, texture, colour));
         } else {
           // Positions start at -30, so some rectangles begin left of or above the picture and
           // others run off its far edges.
           list.Add(Upright(unit(random) * 360.f - 30.f, unit(random) * 290.f - 30.f, 1.f + unit(random) * 200.f,
                            1.f + unit(random) * 120.f, texture, colour));
         }
       }
       return list;
     }},
};

class FastPathsMatchThePixelArithmetic : public ::testing::TestWithParam<FastPathCase> {};

TEST_P(FastPathsMatchThePixelArithmetic, ByteForByte) {
  const FastPathCase& c = GetParam();
  // Built once and drawn by both sides, so random cases compare the same quads.
  const DrawList list = c.list();
  // Gives each drawing a buffer of its own, cleared to the same colour. The clear alpha of 200
  // makes the picture itself translucent, so the arithmetic on the destination's alpha is compared
  // too.
  const auto picture = [&](auto draw) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width) * c.height * 4);
    const PixelTarget target{pixels.data(), c.width, c.height, c.width * 4};
    SoftwareRasterizer::Clear(target, Color::FromRgba8(40, 70, 20, 200));
    draw(target);
    return pixels;
  };
  const std::vector<std::uint8_t> expected = picture([&](const PixelTarget& target) { ReferenceDraw(list, target); });
  // The reference is drawn once and must match with one thread and with three, so the way work is
  // shared out may not show in the pixels.
  for (const int threads : {1, 3}) {
    SoftwareRasterizer rasterizer(threads);
    const std::vector<std::uint8_t> drawn = picture([&](const PixelTarget& target) { rasterizer.Draw(list, target); });
    // The loop below indexes both buffers by the size of drawn, so the sizes must agree first.
    ASSERT_EQ(drawn.size(), expected.size());
    std::size_t first = 0;
    while (first < drawn.size() && drawn[first] == expected[first]) ++first;
    // Turns the byte index back into a place: at width 256, byte 1030 is pixel 257, which is (1,
    // 1), byte 2.
    EXPECT_EQ(first, drawn.size()) << c.name << " with " << threads << " threads: first difference at pixel "
                                   << (first / 4) % static_cast<std::size_t>(c.width) << ","
                                   << (first / 4) / static_cast<std::size_t>(c.width) << " byte " << first % 4;
  }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each one to be
// unique, which binds the name given to a new case.
INSTANTIATE_TEST_SUITE_P(Cases, FastPathsMatchThePixelArithmetic, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture drawn over twice with its rasteriser reuses the columns worked out per quad only
// within one Draw: a second list of other rectangles at the same places must not read them.
TEST(SoftwareRasterizer, ColumnsAreWorkedOutAgainForEachList) {
  const auto texture = Patterned(50, 20, Alpha::Mixed);
  DrawList first, second;
  first.Add(Upright(3.f, 2.f, 97.f, 200.f, texture, Color::White()));
  DrawQuad mirrored = Upright(3.f, 2.f, 97.f, 200.f, texture, Color::White());
  // Corners and texture equal those of the first list and only the UVs differ, so columns left
  // over from the first Draw would show as an unmirrored picture.
  mirrored.uvs = {Vector2{1, 0}, Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}};
  second.Add(mirrored);
  std::vector<std::uint8_t> drawn(120 * 220 * 4), expected(120 * 220 * 4);
  // The pitch of 480 is 120 pixels of 4 bytes. Both buffers start as zeros and are not cleared, so
  // they begin equal.
  const PixelTarget a{drawn.data(), 120, 220, 480}, b{expected.data(), 120, 220, 480};
  SoftwareRasterizer rasterizer(2);
  rasterizer.Draw(first, a);
  rasterizer.Draw(second, a);
  // Both lists are replayed here as well, because the second texture's clear and translucent
  // texels let the first drawing show through.
  ReferenceDraw(first, b);
  ReferenceDraw(second, b);
  EXPECT_EQ(drawn, expected);
}

}  // namespace
