/*
 * Checks what the UI draws at three depths: the quads of a DrawList, the glyphs and text pixels of
 * the font rasteriser, and the finished pixels of an offscreen picture. The draw list tests build
 * a UIScene, collect its quads through Fill() with no frame or backend, and compare order,
 * corners, colours and clips with worked numbers. The screenshot test attaches a backend, runs a
 * frame and reads the surface. Fill() takes no scene, as it goes through the shared UISystem. On
 * the default screen the middle is pixel (540, 960).
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FontRasterizer.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SkewImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

// Each pixel adds four bytes with alpha 255, so the texture is opaque and what shows through in a
// test comes from colours and groups alone.
std::shared_ptr<const Texture> SolidTexture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
  return std::make_shared<const Texture>("solid", w, h, std::move(pixels));
}

// Starts from an empty list on each call, so two calls can be compared without quads left over
// from the first.
DrawList Fill() {
  DrawList list;
  UISystem::Get().FillDrawList(list);
  return list;
}

// Uses the shoelace sum, which gives twice the signed area. The sign depends on which way round
// the corners go, so it is dropped. A quad with two equal corners counts correctly as a triangle;
// a 200 by 100 rectangle sums to 40000 and returns 20000.
float Area(const DrawQuad& q) {
  float twice = 0.f;
  for (int i = 0; i < 4; ++i) {
    const Vector2 a = q.corners[i], b = q.corners[(i + 1) % 4];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) * 0.5f;
}

TEST(CanvasDraw, OrderFollowsCanvasesHierarchyAndSiblingsWithAlphaTintAndGroups) {
  UIScene scene;
  // Created before the images of the main canvas but given order 1, so drawing it last shows that
  // the order counts and not the time of creation.
  Canvas& upper = scene.AddCanvas("Upper", scene.camera, 1);
  UIScene::AddImage("Top", upper.GetGameObject(), {0, 0}, {10, 10}, Color{0, 0, 1, 1});
  Image& parent = UIScene::AddImage("Parent", scene.Root(), {0, 0}, {100, 100}, Color{1, 0, 0, 0.5f});
  UIScene::AddImage("Child", parent.GetGameObject(), {0, 0}, {50, 50}, Color{0, 1, 0, 1});
  UIScene::AddImage("Sibling", scene.Root(), {0, 0}, {20, 20}, Color{1, 1, 1, 1});
  parent.GetGameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  // The tint multiplies Parent's own colour only: its red drops to 0.5, while Child's green stays
  // at 1. The group's alpha, in contrast, reaches both.
  parent.SetTint(Color{0.5f, 0.5f, 0.5f, 1.f});

  const DrawList list = Fill();
  ASSERT_EQ(list.Size(), 4u);
  EXPECT_EQ(list.Quads()[0].color, (Color{0.5f, 0, 0, 0.25f}));  // Parent: own alpha x group alpha, tinted
  EXPECT_EQ(list.Quads()[1].color, (Color{0, 1, 0, 0.5f}));      // Child: inherits the group alpha
  EXPECT_EQ(list.Quads()[2].color, (Color{1, 1, 1, 1}));         // Sibling
  EXPECT_EQ(list.Quads()[3].color, (Color{0, 0, 1, 1}));         // the higher canvas last
  // Screen corners go top-left, top-right, bottom-right, bottom-left.
  EXPECT_EQ(list.Quads()[0].corners[0], (Vector2{490, 910}));
  // 100 by 100 around the screen's middle runs from (490, 910) to (590, 1010).
  EXPECT_EQ(list.Quads()[0].corners[2], (Vector2{590, 1010}));

  // A group at alpha 0 draws nothing below it; an inactive object neither.
  parent.GetGameObject().GetComponent<CanvasGroup>()->alpha = 0.f;
  upper.GetGameObject().SetActive(false);
  // Parent and Child vanish with the group and Top with its canvas, which leaves Sibling.
  EXPECT_EQ(Fill().Size(), 1u);
}

TEST(CanvasDraw, RotationScaleAndSkewMoveTheCorners) {
  UIScene scene;
  GameObject& object = UIScene::Place(GameObject::Create("Note", &scene.Root()), {0, 0}, {100, 50});
  SkewImage& note = object.AddComponent<SkewImage>();
  // The offset belongs to the object's own space and is added before the rotation. Added
  // afterwards, the corner would land on screen at (545, 900) instead.
  note.offsetRightTop = Vector3{30, 10, 0};
  object.SetLocalRotation(90.f);
  DrawList list = Fill();
  const DrawQuad& quad = list.Quads().back();
  // Top-right corner (50, 25) + (30, 10) = (80, 35), turned a quarter: (-35, 80) -> screen (505, 880).
  EXPECT_NEAR(quad.corners[1].x, 505.f, 1e-3f);
  EXPECT_NEAR(quad.corners[1].y, 880.f, 1e-3f);
  // Bottom-left is untouched: (-50, -25) turned: (25, -50) -> screen (565, 1010).
  EXPECT_NEAR(quad.corners[3].x, 565.f, 1e-3f);
  EXPECT_NEAR(quad.corners[3].y, 1010.f, 1e-3f);
}

// The origin picks where the fill starts, not how much is drawn, so the expected area depends on
// amount alone.
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
};

class FilledImage : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledImage, DrawsThatShareOfTheArea) {
  UIScene scene;
  Image& image = UIScene::AddImage("Fill", scene.Root(), {0, 0}, {200, 100});
  image.SetSprite(SolidTexture(2, 2, 255, 255, 255));
  image.type = ImageType::Filled;
  image.fillMethod = GetParam().method;
  image.fillOrigin = GetParam().origin;
  image.fillAmount = GetParam().amount;
  float area = 0.f;
  // Kept in a variable because looping over the quads of a temporary list could read memory that
  // is already freed.
  const DrawList list = Fill();
  // Summing works for however many quads a fill is cut into, including none for the empty case.
  for (const auto& quad : list.Quads()) area += Area(quad);
  // The whole image is 200 * 100 = 20000, so RadialEighth expects 2500. The tolerance of 1 leaves
  // room for rounding in the radial cuts.
  EXPECT_NEAR(area, 200.f * 100.f * GetParam().amount, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilledImage,
                         ::testing::Values(FillCase{"HorizontalHalf", FillMethod::Horizontal, 0, 0.5f},
                                           FillCase{"VerticalQuarter", FillMethod::Vertical, 1, 0.25f},
                                           FillCase{"RadialHalf", FillMethod::Radial360, 0, 0.5f},
                                           FillCase{"RadialEighth", FillMethod::Radial360, 2, 0.125f},
                                           FillCase{"RadialFull", FillMethod::Radial360, 3, 1.f},
                                           FillCase{"Empty", FillMethod::Horizontal, 0, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST that takes no parameters. The table's tests are registered under Cases/FilledImage,
// so the shared name does not clash.
TEST(FilledImage, HalfHorizontalFromTheRightShowsTheRightHalfOfThePicture) {
  UIScene scene;
  Image& image = UIScene::AddImage("Fill", scene.Root(), {0, 0}, {200, 100});
  image.SetSprite(SolidTexture(2, 2, 255, 255, 255));
  image.type = ImageType::Filled;
  // The fill method is not set, so this also relies on horizontal being the default. The image
  // spans x 440 to 640, and origin 1 keeps the part from 540 to 640.
  image.fillOrigin = 1;
  image.fillAmount = 0.5f;
  // Copied, because the list it comes from is destroyed at the end of this statement.
  const DrawQuad quad = Fill().Quads().front();
  EXPECT_EQ(quad.corners[0], (Vector2{540, 910}));
  EXPECT_EQ(quad.corners[1], (Vector2{640, 910}));
  // The texture coordinates are cut along with the corners, from 0.5 to 1. Left at 0 to 1, the
  // whole picture would be squeezed into the half.
  EXPECT_EQ(quad.uvs[0], (Vector2{0.5f, 0.f}));
  EXPECT_EQ(quad.uvs[2], (Vector2{1.f, 1.f}));
}

TEST(CanvasDraw, MaskClipsDescendantsAndGreyMaterialDrawsGrey) {
  UIScene scene;
  Image& view = UIScene::AddImage("View", scene.Root(), {0, 0}, {200, 100});
  view.GetGameObject().AddComponent<RectMask>().showMaskGraphic = false;
  // This spans canvas y from 55 to 105, above the mask's top edge at 50. The quad is still
  // expected in the list: the mask travels with it as a clip rectangle and does not remove it.
  Image& inside = UIScene::AddImage("Inside", view.GetGameObject(), {0, 80}, {50, 50}, Color{1, 0, 0, 1});
  inside.SetSprite(SolidTexture(1, 1, 255, 0, 0));
  inside.material = std::make_shared<const Material>("ImageGrey", MaterialKind::Grey);
  const DrawList list = Fill();
  ASSERT_EQ(list.Size(), 1u);  // the mask's own graphic is hidden
  const DrawQuad& quad = list.Quads().front();
  ASSERT_TRUE(quad.clip.has_value());
  EXPECT_EQ(*quad.clip, (PixelRect{440, 910, 200, 100}));
  EXPECT_FLOAT_EQ(quad.color.r, quad.color.g);
  EXPECT_FLOAT_EQ(quad.color.g, quad.color.b);
  const Color texel = quad.texture->PixelAt(0, 0);
  EXPECT_FLOAT_EQ(texel.r, texel.g);
  // Pure red keeps only its share of the brightness, 0.299, in all three channels. The grey is in
  // the texture's own pixels as well as in the quad's colour.
  EXPECT_NEAR(texel.r, 0.299f, 0.01f);
}

TEST(Text, RasterisesEachGlyphOnceAndATextChangeOnlyRewritesQuads) {
  UIScene scene;
  GameObject& object = UIScene::Place(GameObject::Create("Label", &scene.Root()), {0, 0}, {400, 100});
  Text& label = object.AddComponent<Text>();
  label.SetText("Hello <b>there</b>");
  auto& fonts = scene.world.Service<FontRasterizer>();
  // Later counts are taken relative to this one, so glyphs rasterised earlier do not matter.
  const std::size_t before = fonts.RasterizeCount();
  for (int i = 0; i < 3; ++i) Fill();
  // H e l o in the regular face, t h e r in the bold one.
  EXPECT_EQ(fonts.RasterizeCount(), before + 8);
  const std::size_t pages = fonts.Atlas().TextureCount();
  label.color.a = 0.3f;  // fades reuse the layout
  EXPECT_FLOAT_EQ(Fill().Quads().front().color.a, 0.3f);
  label.SetText("<b>there</b> Hello");  // the same glyphs in another order
  label.color = Color{1, 0, 0, 0.3f};
  const DrawList recoloured = Fill();
  // Five letters for each word; the space makes no quad.
  EXPECT_EQ(recoloured.Size(), 10u);
  EXPECT_FLOAT_EQ(recoloured.Quads().front().color.r, 1.f);
  // The colour changes on the quads while the rasterise count below stays put, so it is not baked
  // into the glyphs.
  EXPECT_FLOAT_EQ(recoloured.Quads().front().color.g, 0.f);
  EXPECT_EQ(fonts.RasterizeCount(), before + 8);
  EXPECT_EQ(fonts.Atlas().TextureCount(), pages);  // no page was made again
  label.SetText("Hello again");  // only a, g, i, n are new
  Fill();
  EXPECT_EQ(fonts.RasterizeCount(), before + 12);
  label.SetFontSize(40);  // another size is another set of glyphs
  Fill();
  // Filling twice shows that the eight glyphs of the new size, H e l o a g i n, are made once and
  // then reused.
  Fill();
  EXPECT_EQ(fonts.RasterizeCount(), before + 12 + 8);
  label.SetText("");
  EXPECT_TRUE(Fill().Empty());
}

TEST(Text, WrapsAtTheRectangleWidthAndBestFitShrinksToFit) {
  UIScene scene;
  GameObject& object = UIScene::Place(GameObject::Create("Label", &scene.Root()), {0, 0}, {200, 400});
  Text& label = object.AddComponent<Text>();
  label.SetText("several words that will not fit on one line");
  label.SetFontSize(30);
  const Rect rect = object.GetComponent<RectTransform>()->GetRect();
  const TextMesh& wrapped = label.Mesh(rect);
  ASSERT_FALSE(wrapped.glyphs.empty());
  EXPECT_LE(wrapped.width, 200);
  // More than three lines' worth of height at size 30, so the text really was broken and not just
  // cut off at 200.
  EXPECT_GT(wrapped.height, 3 * 30);

  label.SetHorizontalOverflow(TextOverflow::Overflow);
  EXPECT_GT(label.Mesh(rect).width, 200);

  // Overflow is still on, so wrapping cannot help and the size itself has to shrink. The search
  // runs from 8 to 60 and must end below the 30 set earlier, at which the line was too wide.
  label.resizeTextForBestFit = true;
  label.resizeTextMinSize = 8;
  label.resizeTextMaxSize = 60;
  const int size = label.EffectiveFontSize(rect);
  EXPECT_LT(size, 30);
  EXPECT_LE(label.Mesh(rect).width, 200);
}

TEST(FontRasterizer, MissingFontsAndRunawayLabelsFailSoftly) {
  UIScene scene;
  FontRasterizer& fonts = scene.world.Service<FontRasterizer>();
  TextStyle style;
  style.font = "NoSuchFont";
  Log::ClearRecent();
  EXPECT_EQ(fonts.Rasterize("text", style).width, 0);
  // Asked twice on purpose: a label with a missing font is drawn again and again, and must not
  // fill the log with the same error.
  EXPECT_EQ(fonts.Rasterize("text", style).width, 0);
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 1u);  // reported once
  style.font = "DejaVuSans";
  style.size = 200;
  // 400 wide letters at size 200 go far beyond the limit, so the picture is cut to MaxSide with a
  // warning instead of growing without bound.
  const TextPixels huge = fonts.Rasterize(std::string(400, 'W'), style);
  EXPECT_EQ(huge.width, FontRasterizer::MaxSide);
  // The cast comes first so that the product is worked out in size_t and not in int.
  EXPECT_EQ(huge.rgba.size(), static_cast<std::size_t>(huge.width) * huge.height * 4);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "cut"));
}

// A carriage return and line feed pair, or a lone carriage return, breaks the line as a line feed
// does, and draws nothing of its own.
TEST(FontRasterizer, CarriageReturnsBreakLinesLikeLineFeeds) {
  UIScene scene;
  FontRasterizer& fonts = scene.world.Service<FontRasterizer>();
  TextStyle style;
  style.size = 30;
  const TextPixels lineFeed = fonts.Rasterize("Cash\n\nrules", style);
  // Without this, three empty pictures would compare equal and prove nothing.
  ASSERT_GT(lineFeed.height, 0);
  // Both texts hold two breaks. If \r\n counted as two, the first would come out taller; if \r
  // drew a glyph, the pixels would differ.
  for (const char* text : {"Cash\r\n\r\nrules", "Cash\r\rrules"}) {
    const TextPixels other = fonts.Rasterize(text, style);
    EXPECT_EQ(other.width, lineFeed.width) << text;
    EXPECT_EQ(other.height, lineFeed.height) << text;
    EXPECT_EQ(other.rgba, lineFeed.rgba) << text;
  }
}

// Rows are stepped by pitch, which is in bytes and may be more than width * 4. There is no bounds
// check, so the area must lie inside the surface, and the pixels must be four bytes each. The
// area's right and bottom edges are not included.
int CountPixels(SDL_Surface* surface, const PixelRect& area, bool (*match)(const std::uint8_t*)) {
  int count = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      if (match(p)) ++count;
    }
  }
  return count;
}

// Returns a copy of the four bytes, so the result stays valid after the surface is unlocked. Has
// the same needs as CountPixels.
std::array<std::uint8_t, 4> PixelAt(SDL_Surface* surface, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(OffscreenScreenshot, SmallSceneHasItsColoursAndText) {
  UIScene scene;
  auto backend = std::make_shared<OffscreenBackend>(PixelSize{540, 960});
  ASSERT_TRUE(backend->IsReady()) << backend->Error();
  scene.camera->backgroundColor = Color{0, 0, 0, 1};
  // Attached before the frame below, which is what draws into it.
  UISystem::Get().AttachBackend(backend);
  // Screen is 540 x 960, so the canvas scale is 0.5: canvas point (x, y) is pixel (270 + x/2, 480 - y/2).
  UIScene::AddImage("Red", scene.Root(), {-270, 480}, {540, 960}, Color{1, 0, 0, 1});
  // Centred on pixel (270, 680) and 200 by 100 pixels in size, so it spans x 170 to 370. Half
  // filled, it ends at 270: the test pixel at 200 is blue and the one at 340 is not.
  Image& fill = UIScene::AddImage("Fill", scene.Root(), {0, -400}, {400, 200}, Color{0, 0, 1, 1});
  fill.type = ImageType::Filled;
  fill.fillAmount = 0.5f;
  Image& faded = UIScene::AddImage("Faded", scene.Root(), {270, 480}, {540, 960}, Color{0, 1, 0, 1});
  // Half of full green over a black background is about 128, which the mixed pixel checks.
  faded.GetGameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& labelObject = UIScene::Place(GameObject::Create("Label", &scene.Root()), {0, 0}, {800, 200});
  Text& label = labelObject.AddComponent<Text>();
  label.SetText("<b>Note</b> <color=#FFFF00>Swipe</color>");
  label.SetFontSize(120);
  label.SetAlignment(TextAnchor::MiddleCenter);
  scene.Frame();

  SDL_Surface* surface = backend->Surface();
  ASSERT_NE(surface, nullptr);
  // SDL may need the lock before pixels are read directly. Only EXPECT checks stand between here
  // and the unlock, since a failing ASSERT would return and leave the surface locked.
  SDL_LockSurface(surface);
  const auto red = PixelAt(surface, 60, 60);  // top-left quarter
  EXPECT_GT(red[0], 240);
  EXPECT_LT(red[1], 15);
  const auto mixed = PixelAt(surface, 480, 60);  // half-transparent green over black
  EXPECT_LT(mixed[0], 15);
  EXPECT_NEAR(mixed[1], 128, 8);
  const auto filled = PixelAt(surface, 200, 680);  // left half of the filled image
  const auto unfilled = PixelAt(surface, 340, 680);
  EXPECT_GT(filled[2], 240);
  EXPECT_LT(unfilled[2], 15);
  // The label covers the middle band: some white, some yellow, the rest black.
  const PixelRect textBand{70, 430, 400, 100};
  // The high limits keep out the red and the half green quads and most blended glyph edges. Blue
  // alone tells the two apart: above 200 is white, below 60 is yellow.
  const int white = CountPixels(surface, textBand, [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
  const int yellow = CountPixels(surface, textBand, [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; });
  // The counts are already plain numbers, so the surface can be released before Screenshot() is
  // called.
  SDL_UnlockSurface(surface);
  EXPECT_GT(white, 300);
  EXPECT_GT(yellow, 300);

  const auto path = std::filesystem::path(NOTESWIPE_BINARY_DIR) / "ui_screenshot_test.png";
  EXPECT_EQ(backend->Screenshot(path.string()), "");
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace Engine
