#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/ui/FontRasterizer.h"
#include "platform/ui/GlyphAtlas.h"

using namespace Engine;

namespace {

std::vector<std::uint8_t> Coverage(int width, int height, std::uint8_t value) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, value);
}

}  // namespace

TEST(GlyphAtlas, PlacesGlyphsApartAndRemakesAPageOnlyAfterItChanged) {
  GlyphAtlas atlas;
  std::vector<AtlasSlot> slots;
  // Enough 40 x 50 glyphs to fill more than one page, then one larger than a page.
  for (int i = 0; i < 150; ++i) {
    const auto pixels = Coverage(40, 50, static_cast<std::uint8_t>(i + 1));
    slots.push_back(atlas.Add(pixels.data(), 40, 50, 40));
  }
  const auto big = Coverage(GlyphAtlas::PageSize + 10, 20, 7);
  slots.push_back(atlas.Add(big.data(), GlyphAtlas::PageSize + 10, 20, GlyphAtlas::PageSize + 10));
  EXPECT_GE(atlas.PageCount(), 3u);
  EXPECT_EQ(atlas.Add(big.data(), 0, 5, 0).page, -1);  // nothing to place

  for (std::size_t i = 0; i < slots.size(); ++i) {
    for (std::size_t j = i + 1; j < slots.size(); ++j) {
      if (slots[i].page != slots[j].page) continue;
      const PixelRect overlap = PixelRect::Intersect(slots[i].rect, slots[j].rect);
      EXPECT_TRUE(overlap.IsEmpty()) << i << " and " << j;
    }
  }
  // Each glyph's coverage lands in its place as white with that alpha.
  for (const std::size_t i : {std::size_t{0}, std::size_t{77}, std::size_t{149}}) {
    const auto& page = atlas.Page(slots[i].page);
    const Color texel = page->PixelAt(slots[i].rect.x + 39, slots[i].rect.y + 49);
    EXPECT_FLOAT_EQ(texel.a, static_cast<float>(i + 1) / 255.f) << i;
    EXPECT_FLOAT_EQ(texel.r, 1.f);
    EXPECT_FLOAT_EQ(page->PixelAt(slots[i].rect.x + 40, slots[i].rect.y).a, 0.f);  // the gap
  }
  const auto& last = atlas.Page(slots.back().page);
  EXPECT_GE(last->Width(), GlyphAtlas::PageSize + 10);

  const std::size_t made = atlas.TextureCount();
  const Texture* before = atlas.Page(0).get();
  EXPECT_EQ(atlas.Page(0).get(), before);
  EXPECT_EQ(atlas.TextureCount(), made);
  const auto more = Coverage(3, 3, 255);
  const AtlasSlot added = atlas.Add(more.data(), 3, 3, 3);
  atlas.Page(added.page);
  EXPECT_EQ(atlas.TextureCount(), made + 1);  // only the page that changed is made again
  EXPECT_EQ(atlas.Page(0).get(), before);
}

// Words drawn glyph by glyph from the atlas against SDL_ttf drawing the whole word, as labels
// were drawn before: the same width and the same pixels up to rounding.
struct WordCase {
  const char* text;
  int size;
  bool bold;
};

class GlyphsMatchWholeWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(GlyphsMatchWholeWords, InWidthAndPixels) {
  const WordCase& c = GetParam();
  FontRasterizer fonts;
  TextStyle style;
  style.size = c.size;
  style.bold = c.bold;
  style.color = Color::FromRgba8(255, 220, 120);
  style.richText = false;
  const TextPixels ours = fonts.Rasterize(c.text, style);

  const std::string file = std::string(FontRasterizer::DefaultFontFolder) + (c.bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* font = TTF_OpenFont(file.c_str(), c.size);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  int width = 0, height = 0;
  ASSERT_EQ(TTF_SizeUTF8(font, c.text, &width, &height), 0);
  EXPECT_EQ(ours.width, width);
  EXPECT_EQ(fonts.Measure(c.text, style).x, static_cast<float>(width));
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, c.text, SDL_Color{255, 220, 120, 255});
  ASSERT_NE(rendered, nullptr);
  SDL_Surface* whole = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  TTF_CloseFont(font);
  ASSERT_NE(whole, nullptr);

  int differing = 0, inked = 0, worst = 0;
  for (int y = 0; y < std::min(whole->h, ours.height); ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole->pixels) + y * whole->pitch);
    for (int x = 0; x < std::min(whole->w, ours.width); ++x) {
      const int theirs = static_cast<int>(row[x] >> 24);
      const int mine = ours.rgba[(static_cast<std::size_t>(y) * ours.width + x) * 4 + 3];
      inked += theirs > 0;
      const int difference = std::abs(theirs - mine);
      differing += difference > 2;
      worst = std::max(worst, difference);
    }
  }
  SDL_FreeSurface(whole);
  ASSERT_GT(inked, 0);
  // Glyphs that overlap inside a word are combined "over" here where SDL_ttf keeps the larger
  // coverage; elsewhere the pictures are the same.
  EXPECT_LE(differing, inked / 50) << c.text << " worst " << worst;
}

INSTANTIATE_TEST_SUITE_P(Cases, GlyphsMatchWholeWords,
                         ::testing::Values(WordCase{"PayPal", 32, true}, WordCase{"$100", 72, true},
                                           WordCase{"jumpy", 28, false}, WordCase{"AVAWAY", 48, true},
                                           WordCase{"fff", 40, false}, WordCase{"Größe", 30, false},
                                           WordCase{"T.", 60, false}, WordCase{"\u20ac5\u00bd", 36, true},
                                           // a cut sequence and a stray continuation byte read as U+FFFD
                                           WordCase{"a\xC3" "z\x80" "b", 30, false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(GlyphAtlas, PagesHoldNoPixelsUntilDrawnAndAnOlderPageShowsItsGlyphsUnchanged) {
  GlyphAtlas atlas;
  const auto first = Coverage(6, 9, 200);
  const AtlasSlot a = atlas.Add(first.data(), 6, 9, 6);
  const std::shared_ptr<const Texture> older = atlas.Page(a.page);
  // A run that never draws never holds a page's RGBA copy.
  EXPECT_TRUE(older->Decodable());
  EXPECT_FALSE(older->HoldsPixels());

  // Glyphs added after the older texture was handed out land beside its glyph, never on it.
  for (int i = 0; i < 40; ++i) {
    const auto more = Coverage(7 + i % 5, 8, static_cast<std::uint8_t>(10 + i));
    atlas.Add(more.data(), 7 + i % 5, 8, 7 + i % 5);
  }
  const std::shared_ptr<const Texture> newer = atlas.Page(a.page);
  ASSERT_NE(newer.get(), older.get());
  for (int y = a.rect.y - 1; y <= a.rect.y + a.rect.height; ++y) {
    for (int x = a.rect.x - 1; x <= a.rect.x + a.rect.width; ++x) {
      const bool inside = x >= a.rect.x && y >= a.rect.y && x < a.rect.x + a.rect.width && y < a.rect.y + a.rect.height;
      EXPECT_FLOAT_EQ(older->PixelAt(x, y).a, inside ? 200.f / 255.f : 0.f) << x << "," << y;
      EXPECT_EQ(older->PixelAt(x, y), newer->PixelAt(x, y)) << x << "," << y;
    }
  }
  // Released after an upload, a page reads back the same.
  const std::vector<std::uint8_t> pixels = newer->Pixels();
  EXPECT_TRUE(newer->ReleasePixels());
  EXPECT_EQ(newer->Pixels(), pixels);
}

// One font file serves every size: sizes taken in turn, back and forth, with rich text mixing
// two sizes in a line, lay out and draw exactly as a rasteriser that only ever saw that text.
TEST(GlyphAtlas, SizesTakenInTurnFromOneFontDrawAsEachSizeAlone) {
  struct Case {
    const char* text;
    int size;
    bool bold;
  };
  const Case cases[] = {{"Agj 0123 $%", 12, false}, {"Agj 0123 $%", 30, false}, {"Agj 0123 $%", 12, false},
                        {"Wallet 9.99", 48, true},  {"<size=20>x</size>y Qz", 30, false}, {"Wallet 9.99", 30, true},
                        {"Agj 0123 $%", 48, false}};
  FontRasterizer shared;
  for (const Case& c : cases) {
    TextStyle style;
    style.size = c.size;
    style.bold = c.bold;
    const TextPixels together = shared.Rasterize(c.text, style);
    FontRasterizer alone;
    const TextPixels expected = alone.Rasterize(c.text, style);
    ASSERT_GT(expected.width, 0) << c.text;
    EXPECT_EQ(together.width, expected.width) << c.text << " at " << c.size;
    EXPECT_EQ(together.height, expected.height) << c.text << " at " << c.size;
    EXPECT_TRUE(together.rgba == expected.rgba) << c.text << " at " << c.size;
    EXPECT_EQ(shared.Measure(c.text, style).x, alone.Measure(c.text, style).x) << c.text << " at " << c.size;
  }
}
