/*
 * Checks the offscreen backend by what it leaves behind: pictures are drawn from a DrawList, saved
 * as PNG and read back, then compared at chosen pixels or as whole files. A frame goes through
 * BeginFrame, Submit and EndFrame before Screenshot is asked for the result, which it reports as
 * text, empty on success. Other tests cover texture lifetime, both here and in the window's quad
 * renderer: textures are shared pointers, so a test must drop the list's reference and its own
 * before it can tell whether the renderer still holds one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/OffscreenBackend.h"
#include "platform/render/SdlQuadRenderer.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Engine;
using namespace RenderTest;

namespace {

struct Probe {
  int x;
  int y;
  Rgba expected;
};

// Draws the list on a 64 x 64 offscreen picture cleared to dark grey, saves it as PNG and
// checks the probes on the file as read back.
void ExpectPicture(const DrawList& list, const std::vector<Probe>& probes, const std::string& name) {
  OffscreenBackend backend({64, 64});
  // A failing ASSERT returns from this helper only; the calling test carries on after it.
  ASSERT_TRUE(backend.IsReady()) << backend.Error();
  backend.BeginFrame(Color::FromRgba8(40, 40, 40));
  backend.Submit(list);
  backend.EndFrame();
  const std::string path = TempPng(name);
  ASSERT_EQ(backend.Screenshot(path), "");
  PngPixels png(path);
  ASSERT_TRUE(png.IsLoaded());
  ASSERT_EQ(png.Width(), 64);
  ASSERT_EQ(png.Height(), 64);
  for (const Probe& p : probes) {
    const Rgba got = png.At(p.x, p.y);
    // Near compares with a tolerance, and the message names the probe because all probes share
    // this one line.
    EXPECT_TRUE(Near(got, p.expected)) << "at (" << p.x << ", " << p.y << ") got " << got[0] << "," << got[1] << ","
                                       << got[2] << "," << got[3];
  }
}

// Must match the clear colour in ExpectPicture, since probes use it to say that nothing was drawn
// there.
const Rgba Background{40, 40, 40, 255};

}  // namespace

TEST(OffscreenBackend, PlainAndTexturedQuadsLandWhereTheirCornersSay) {
  DrawList list;
  list.AddRect({0, 0, 32, 32}, nullptr, Color::FromRgba8(255, 0, 0));
  list.AddRect({32, 32, 32, 32}, QuadrantTexture({255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                                 {255, 255, 255, 255}),
               Color::White());
  // UVs picking one quadrant (how 9-slices and atlases draw) show only that quadrant.
  DrawQuad part;
  // Corners and UVs are paired by index, clockwise from the top left. Here u runs from 0.5 to 1
  // and v from 0 to 0.5, which picks the top right quadrant, so both probes in this square, (40,
  // 8) and (60, 28), expect green.
  part.corners = {Vector2{32, 0}, Vector2{64, 0}, Vector2{64, 32}, Vector2{32, 32}};
  part.uvs = {Vector2{0.5f, 0.f}, Vector2{1.f, 0.f}, Vector2{1.f, 0.5f}, Vector2{0.5f, 0.5f}};
  part.texture = QuadrantTexture({255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255});
  list.Add(part);
  ExpectPicture(list,
                {{4, 4, {255, 0, 0, 255}},
                 {40, 8, {0, 255, 0, 255}},
                 {60, 28, {0, 255, 0, 255}},
                 {4, 40, Background},
                 // the texture's quadrants keep their places (UV (0,0) is top-left)
                 {40, 40, {255, 0, 0, 255}},
                 {56, 40, {0, 255, 0, 255}},
                 {40, 56, {0, 0, 255, 255}},
                 {56, 56, {255, 255, 255, 255}}},
                "quads.png");
}

TEST(OffscreenBackend, TintAndAlphaBlendOverWhatIsBelow) {
  const auto white = SolidTexture({255, 255, 255, 255});
  const auto halfTransparent = SolidTexture({255, 255, 255, 128});
  DrawList list;
  // An opaque green base under all four squares gives the blends a known colour to mix with and
  // keeps the resulting alpha at 255.
  list.AddRect({0, 0, 64, 64}, nullptr, Color::FromRgba8(0, 200, 0));
  // tinted texture: white times the tint
  list.AddRect({0, 0, 16, 16}, white, Color::FromRgba8(255, 128, 0));
  // vertex alpha 0.5 over green
  list.AddRect({16, 0, 16, 16}, nullptr, Color{0.f, 0.f, 1.f, 0.5f});
  // texture alpha 128 times tint alpha 1
  list.AddRect({32, 0, 16, 16}, halfTransparent, Color::FromRgba8(255, 0, 0));
  // fully transparent draws nothing
  list.AddRect({48, 0, 16, 16}, white, Color{1.f, 0.f, 0.f, 0.f});
  // Half-transparent blue over green 200 gives 200 * 0.5 = 100 green and 255 * 0.5, rounded to
  // 128, blue. Texture alpha 128 is 128 / 255, about 0.502, so red becomes 128 and green 200 *
  // 0.498, about 100.
  ExpectPicture(list,
                {{8, 8, {255, 128, 0, 255}},
                 {24, 8, {0, 100, 128, 255}},
                 {40, 8, {128, 100, 0, 255}},
                 {56, 8, {0, 200, 0, 255}}},
                "blend.png");
}

TEST(OffscreenBackend, ClipRectangleKeepsPixelsOutsideUntouched) {
  DrawList list;
  list.AddRect({0, 0, 64, 64}, nullptr, Color::FromRgba8(255, 255, 0), PixelRect{16, 16, 16, 16});
  // a clip partly outside the picture is cut to it, and an empty clip draws nothing
  list.AddRect({0, 0, 64, 64}, nullptr, Color::FromRgba8(0, 0, 255), PixelRect{48, 48, 100, 100});
  // The clip has a height of 10 but no width. The probe at (2, 2) lies within that height and must
  // still show the background.
  list.AddRect({0, 0, 64, 64}, nullptr, Color::FromRgba8(255, 0, 255), PixelRect{0, 0, 0, 10});
  // The first clip covers pixels 16 to 31 on both axes, so (31, 31) is its last pixel, while (15,
  // 20) and (20, 33) lie just outside it.
  ExpectPicture(list,
                {{20, 20, {255, 255, 0, 255}},
                 {31, 31, {255, 255, 0, 255}},
                 {15, 20, Background},
                 {20, 33, Background},
                 {60, 60, {0, 0, 255, 255}},
                 {40, 40, Background},
                 {2, 2, Background}},
                "clip.png");
}

TEST(OffscreenBackend, SkewedAndRotatedQuadsFollowTheirCorners) {
  DrawList list;
  // A parallelogram leaning right: the top edge is shifted 20 px against the bottom one.
  list.Add(Corners({Vector2{24, 4}, Vector2{44, 4}, Vector2{24, 28}, Vector2{4, 28}}, Color::FromRgba8(255, 0, 0)));
  // A diamond (a square rotated 45 degrees) around (40, 48).
  list.Add(Corners({Vector2{40, 36}, Vector2{52, 48}, Vector2{40, 60}, Vector2{28, 48}}, Color::FromRgba8(0, 0, 255)));
  // At y = 6 the parallelogram spans x from about 22.3 to 42.3, and at y = 26 from about 5.7 to
  // 25.7. The diamond holds points whose x and y distances from (40, 48) add up to at most 12;
  // (30, 38) gives 10 + 10 = 20 and lies outside.
  ExpectPicture(list,
                {{30, 6, {255, 0, 0, 255}},
                 {8, 26, {255, 0, 0, 255}},
                 {6, 6, Background},     // left of the leaning top edge
                 {42, 26, Background},   // right of the leaning bottom edge
                 {40, 48, {0, 0, 255, 255}},
                 {30, 38, Background},   // the bounding box's corner lies outside the diamond
                 {50, 58, Background}},
                "skew.png");
}

TEST(SdlQuadRenderer, UploadsEachTextureOnceAndForgetsItWhenItIsGone) {
  // The window's renderer, driven here through SDL's software renderer on a surface.
  Sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32)};
  ASSERT_TRUE(surface);
  Sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
  ASSERT_TRUE(renderer) << SDL_GetError();
  // Declared after the surface and the renderer, so it is destroyed before the two it draws with.
  SdlQuadRenderer quads(renderer.get());
  auto texture = SolidTexture({255, 0, 0, 255});
  DrawList list;
  // Two quads in each of three frames make six uses of one texture. ReleaseUnused runs after every
  // frame and must keep the entry while the texture still has an owner.
  for (int frame = 0; frame < 3; ++frame) {
    list.Clear();
    list.AddRect({0, 0, 8, 8}, texture, Color::White());
    list.AddRect({8, 8, 8, 8}, texture, Color::White());
    quads.Draw(list, PixelRect{0, 0, 16, 16});
    quads.ReleaseUnused();
  }
  EXPECT_EQ(quads.UploadCount(), 1u);
  EXPECT_EQ(quads.CachedTextureCount(), 1u);
  // The list also owns the texture through its quads, so it has to be cleared for the reset below
  // to drop the last outside reference.
  list.Clear();
  texture.reset();
  quads.ReleaseUnused();
  EXPECT_EQ(quads.CachedTextureCount(), 0u);
}

TEST(OffscreenBackend, KeepsNoTextureAliveBetweenFrames) {
  OffscreenBackend backend({16, 16});
  ASSERT_TRUE(backend.IsReady());
  auto texture = SolidTexture({255, 0, 0, 255});
  const std::weak_ptr<const Texture> watch = texture;
  {
    DrawList list;
    list.AddRect({0, 0, 8, 8}, texture, Color::White());
    backend.BeginFrame(Color::Black());
    backend.Submit(list);
    backend.EndFrame();
  }
  // The list went at the end of the block, so this was the last reference outside the backend; if
  // the backend kept one after EndFrame, the weak pointer would not expire.
  texture.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(OffscreenBackend, ScreenshotErrorsComeBackAsText) {
  OffscreenBackend backend({8, 8});
  // A frame is drawn first so that there is a picture to save and the error comes from the path.
  backend.BeginFrame(Color::White());
  backend.EndFrame();
  const std::string path = "/nonexistent-folder/shot.png";
  const std::string error = backend.Screenshot(path);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // A picture with no width is not ready, yet the frame calls must still be accepted and
  // Screenshot must answer with an error text.
  OffscreenBackend empty({0, 5});
  EXPECT_FALSE(empty.IsReady());
  empty.BeginFrame(Color::White());
  empty.Submit(DrawList{});
  empty.EndFrame();
  EXPECT_FALSE(empty.Screenshot(TempPng("never.png")).empty());
}

TEST(OffscreenBackend, TwoRunsOfAFrameWriteTheSameFile) {
  const auto texture = QuadrantTexture({255, 0, 0, 200}, {0, 255, 0, 255}, {0, 0, 255, 90}, {255, 255, 255, 255});
  DrawList list;
  for (int i = 0; i < 40; ++i) {
    // The steps scatter the quads: i = 1 lands at (37, 53) and i = 6 wraps round to (22, 18). Many
    // overlap while translucent, so a change in drawing order would show, and the first one pokes
    // out past the left edge with its corner at x = -8.
    const float x = static_cast<float>((i * 37) % 200), y = static_cast<float>((i * 53) % 300);
    list.Add(Corners({Vector2{x, y}, Vector2{x + 60.f, y + 7.f}, Vector2{x + 52.f, y + 70.f}, Vector2{x - 8.f, y + 63.f}},
                     Color{1.f, 0.8f, 0.6f, 0.7f}, texture));
  }
  std::vector<std::string> contents;
  for (const char* name : {"run-a.png", "run-b.png"}) {
    // Each pass starts from a new backend, so nothing carried over from the first run can make the
    // second one agree.
    OffscreenBackend backend({256, 384});
    backend.BeginFrame(Color::FromRgba8(10, 20, 30));
    backend.Submit(list);
    backend.EndFrame();
    const std::string path = TempPng(name);
    ASSERT_EQ(backend.Screenshot(path), "");
    std::ifstream in(path, std::ios::binary);
    contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Two files that could not be read would both come back empty and compare equal.
  ASSERT_FALSE(contents[0].empty());
  EXPECT_EQ(contents[0], contents[1]);
}
