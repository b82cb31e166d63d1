#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/NullBackend.h"
#include "platform/render/PictureLayout.h"
#include "platform/render/WindowBackend.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Engine;

TEST(PictureLayout, FitsThePortraitPictureCentredBetweenBars) {
  struct Case {
    PixelSize output;
    PixelRect expected;
  };
  const Case cases[] = {
      {{1080, 1920}, {0, 0, 1080, 1920}},  // exact fit
      {{1920, 1080}, {656, 0, 608, 1080}},  // landscape: bars left and right
      {{1080, 2400}, {0, 240, 1080, 1920}},  // tall phone: bars above and below
      {{1000, 1000}, {218, 0, 563, 1000}},
      {{0, 500}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.output, 9.0 / 16.0), c.expected) << c.output.width << "x" << c.output.height;
  }
}

TEST(PictureLayout, MapsWindowPointsThroughHighDpiScaleAndBars) {
  // A 2x display: the window is 960 x 540 points, the output 1920 x 1080 pixels.
  const PixelSize window{960, 540};
  const PixelSize output{1920, 1080};
  const PixelRect picture = FitPicture(output, 9.0 / 16.0);
  EXPECT_EQ(WindowPointToPicture({480, 270}, window, output, picture), (Vector2{304, 540}));
  EXPECT_EQ(WindowPointToPicture({328, 0}, window, output, picture), (Vector2{0, 0}));
  // on the left bar: outside the picture
  EXPECT_LT(WindowPointToPicture({10, 10}, window, output, picture).x, 0.f);
}

TEST(NullBackend, CountsWorkAndRefusesScreenshots) {
  NullBackend backend({720, 1280});
  DrawList list;
  list.AddRect({0, 0, 10, 10}, nullptr, Color::White());
  list.AddRect({0, 0, 10, 10}, nullptr, Color::White());
  backend.BeginFrame(Color::Black());
  backend.Submit(list);
  backend.EndFrame();
  backend.EndFrame();  // an EndFrame without BeginFrame is not a frame
  EXPECT_EQ(backend.FrameCount(), 1u);
  EXPECT_EQ(backend.QuadCount(), 2u);
  EXPECT_EQ(backend.PictureSize(), (PixelSize{720, 1280}));
  EXPECT_NE(backend.Screenshot("x.png").find("null backend"), std::string::npos);
}

// SDL's dummy video driver gives a real window with a software framebuffer and no display.
TEST(WindowBackend, LetterboxesThePictureAndScreenshotsTheLastFrame) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  WindowOptions options;
  options.size = {600, 600};
  options.vsync = false;
  options.maxFps = 0;
  WindowBackend backend(options);
  if (!backend.IsReady()) GTEST_SKIP() << "no dummy video driver: " << backend.Error();
  EXPECT_EQ(backend.PictureRect(), (PixelRect{131, 0, 338, 600}));
  EXPECT_EQ(backend.WindowToPicture({131, 300}), (Vector2{0, 300}));

  DrawList list;
  list.AddRect({0, 0, 338, 300}, nullptr, Color::FromRgba8(255, 0, 0));
  backend.BeginFrame(Color::FromRgba8(0, 0, 255));
  backend.Submit(list);
  backend.EndFrame();
  const std::string path = RenderTest::TempPng("window.png");
  ASSERT_EQ(backend.Screenshot(path), "");
  RenderTest::PngPixels png(path);
  ASSERT_TRUE(png.IsLoaded());
  EXPECT_EQ(png.Width(), 338);
  EXPECT_EQ(png.Height(), 600);
  EXPECT_TRUE(RenderTest::Near(png.At(10, 10), {255, 0, 0, 255}));
  EXPECT_TRUE(RenderTest::Near(png.At(10, 500), {0, 0, 255, 255}));

  // After a render reset the next frame remakes its target and re-uploads textures.
  const auto texture = RenderTest::SolidTexture({0, 255, 0, 255});
  list.Clear();
  list.AddRect({0, 0, 338, 600}, texture, Color::White());
  backend.HandleRenderReset();
  EXPECT_NE(backend.Screenshot(path), "");
  backend.BeginFrame(Color::Black());
  backend.Submit(list);
  backend.EndFrame();
  ASSERT_EQ(backend.Screenshot(path), "");
  RenderTest::PngPixels again(path);
  ASSERT_TRUE(again.IsLoaded());
  EXPECT_TRUE(RenderTest::Near(again.At(100, 100), {0, 255, 0, 255}));
}
