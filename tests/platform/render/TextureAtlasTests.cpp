#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"
#include "platform/render/AtlasPacker.h"
#include "tests/platform/render/QuadTarget.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Engine;
using namespace RenderTest;

namespace {

PixelRect Padded(const PixelRect& r, int padding) {
  return {r.x - padding, r.y - padding, r.width + 2 * padding, r.height + 2 * padding};
}

bool Overlap(const PixelRect& a, const PixelRect& b) { return !PixelRect::Intersect(a, b).IsEmpty(); }

}  // namespace

TEST(AtlasPacker, RefusesPicturesThatDoNotFitWithTheirPadding) {
  struct Case {
    int width, height;
    bool fits;
  };
  // A 64 x 64 page with 2 pixels of padding holds at most 60 x 60.
  for (const Case c : {Case{60, 60, true}, Case{61, 10, false}, Case{10, 61, false}, Case{1, 1, true}, Case{0, 5, false},
                       Case{5, -1, false}}) {
    AtlasPacker packer(64, 64, 2);
    const std::optional<PixelRect> placed = packer.Allocate(c.width, c.height);
    EXPECT_EQ(placed.has_value(), c.fits) << c.width << " x " << c.height;
    if (placed) {
      EXPECT_EQ(placed->width, c.width);
      EXPECT_EQ(placed->height, c.height);
    }
  }
  AtlasPacker full(64, 64, 2);
  ASSERT_TRUE(full.Allocate(60, 60));
  EXPECT_FALSE(full.Allocate(1, 1)) << "a full page takes nothing more";
}

TEST(AtlasPacker, KeepsPaddedPlacesApartAndInsideThePage) {
  for (const int padding : {0, 1, 2}) {
    AtlasPacker packer(256, 256, padding);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 40);
    std::vector<PixelRect> placed;
    for (int i = 0; i < 400; ++i) {
      if (const auto rect = packer.Allocate(side(random), side(random))) placed.push_back(*rect);
    }
    ASSERT_GT(placed.size(), 40u) << "padding " << padding;
    long area = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const PixelRect outer = Padded(placed[i], padding);
      area += static_cast<long>(outer.width) * outer.height;
      EXPECT_GE(outer.x, 0);
      EXPECT_GE(outer.y, 0);
      EXPECT_LE(outer.x + outer.width, 256);
      EXPECT_LE(outer.y + outer.height, 256);
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        ASSERT_FALSE(Overlap(outer, Padded(placed[j], padding))) << "padding " << padding << ", pictures " << i << " and " << j;
      }
    }
    EXPECT_EQ(packer.UsedArea(), area);
  }
}

TEST(AtlasPacker, FreedPlacesAreReusedAndMerged) {
  AtlasPacker packer(100, 100, 1);
  // Four 23-wide pictures (25 with padding) fill a 100-wide shelf.
  std::vector<PixelRect> row;
  for (int i = 0; i < 4; ++i) row.push_back(*packer.Allocate(23, 30));
  EXPECT_EQ(row[1].y, row[0].y);
  const long full = packer.UsedArea();

  packer.Free(PixelRect{row[1].x + 1, row[1].y, 23, 30});  // not a place it gave out
  packer.Free(PixelRect{row[1].x, row[1].y, 22, 30});
  EXPECT_EQ(packer.UsedArea(), full) << "rectangles it did not hand out are ignored";

  packer.Free(row[1]);
  const auto again = packer.Allocate(23, 30);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, row[1]) << "the freed place is taken again";

  // Two freed neighbours make room for a picture as wide as both.
  packer.Free(row[1]);
  packer.Free(row[2]);
  const auto wide = packer.Allocate(48, 30);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->y, row[0].y);
  EXPECT_EQ(wide->x, row[1].x);

  // Emptied shelves at the bottom go back to the page, so a picture of the whole page fits.
  packer.Free(*wide);
  for (const int i : {0, 3}) packer.Free(row[static_cast<std::size_t>(i)]);
  EXPECT_TRUE(packer.IsEmpty());
  EXPECT_EQ(packer.UsedArea(), 0);
  EXPECT_TRUE(packer.Allocate(98, 98));
}

TEST(AtlasPacker, ShortPicturesDoNotTakeTallShelvesWhileThereIsRoom) {
  AtlasPacker packer(64, 64, 0);
  const PixelRect tall = *packer.Allocate(10, 40);
  const PixelRect flat = *packer.Allocate(10, 8);
  EXPECT_NE(flat.y, tall.y) << "a new, shorter shelf";
  // With no room below, the tall shelf's free columns take short pictures too.
  const auto last = packer.Allocate(50, 20);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->y, tall.y);
}

TEST(AtlasPacker, ShortPicturesStackInATallShelfsColumnsWhenNoShelfFits) {
  AtlasPacker packer(64, 64, 1);
  const PixelRect tall = *packer.Allocate(18, 62);  // a shelf of the page's whole height
  std::vector<PixelRect> column;
  for (int i = 0; i < 6; ++i) column.push_back(*packer.Allocate(18, 8));
  for (std::size_t i = 0; i < column.size(); ++i) {
    EXPECT_EQ(column[i].x, tall.x + 20) << i << ": one column";
    EXPECT_EQ(column[i].y, 1 + static_cast<int>(i) * 10) << i << ": each under the one before";
  }
  // A narrower picture stacks under them too; a wider one takes the next free column.
  const PixelRect narrow = *packer.Allocate(10, 2);
  EXPECT_EQ(narrow.x, column[0].x);
  EXPECT_EQ(narrow.y, 61);
  const PixelRect wide = *packer.Allocate(20, 8);
  EXPECT_EQ(wide.x, tall.x + 40);
  EXPECT_EQ(wide.y, 1);
  EXPECT_EQ(packer.UsedArea(), 20L * 64 + 6L * 20 * 10 + 12L * 4 + 22L * 10);

  // Stacked pictures are freed one by one; the column goes back to the shelf when it is empty.
  packer.Free(PixelRect{narrow.x, narrow.y, 10, 3});
  EXPECT_EQ(packer.UsedArea(), 20L * 64 + 6L * 20 * 10 + 12L * 4 + 22L * 10) << "not a place it gave out";
  packer.Free(narrow);
  for (const PixelRect& rect : column) packer.Free(rect);
  packer.Free(wide);
  EXPECT_EQ(packer.UsedArea(), 20L * 64);
  const auto again = packer.Allocate(40, 60);
  ASSERT_TRUE(again) << "the emptied columns merged";
  EXPECT_EQ(again->x, tall.x + 20);
}

namespace {

// A picture that decodes its pixels from a pattern, as a bundle's picture decodes its PNG.
class PatternSource final : public PixelSource {
 public:
  PatternSource(int width, int height, int seed) : _width(width), _height(height), _seed(seed) {}
  std::vector<std::uint8_t> Decode(std::string&) const override {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(_width) * _height * 4);
    for (int y = 0; y < _height; ++y) {
      for (int x = 0; x < _width; ++x) {
        pixels.push_back(static_cast<std::uint8_t>((x * 37 + _seed * 71) % 256));
        pixels.push_back(static_cast<std::uint8_t>((y * 53 + _seed * 29) % 256));
        pixels.push_back(static_cast<std::uint8_t>(((x ^ y) * 17 + _seed * 13) % 256));
        pixels.push_back(static_cast<std::uint8_t>((x + y + _seed) % 3 == 0 ? 255 : 128 + (x * 7 + y) % 128));
      }
    }
    return pixels;
  }

 private:
  int _width, _height, _seed;
};

std::shared_ptr<const Texture> Picture(int width, int height, int seed) {
  return std::make_shared<const Texture>("picture", width, height, std::make_shared<PatternSource>(width, height, seed));
}

// A software renderer over a surface of its own.
struct Target : QuadTarget {
  explicit Target(int width = 160, int height = 160, AtlasOptions atlas = {}) : QuadTarget(width, height, atlas, true) {}
};

AtlasOptions NoAtlas() {
  AtlasOptions options;
  options.enabled = false;
  return options;
}

// Pictures at their size, scaled up, scaled down, tilted, faded, tinted, drawn in part and
// clipped: everything the UI puts in a draw list.
DrawList Frame(const std::vector<std::shared_ptr<const Texture>>& pictures) {
  DrawList list;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int x = static_cast<int>(i % 5) * 30, y = static_cast<int>(i / 5) * 30;
    list.AddRect({x, y, pictures[i]->Width(), pictures[i]->Height()}, pictures[i], Color::White());
  }
  list.AddRect({0, 100, 50, 50}, pictures[0], Color{1.f, 0.5f, 0.8f, 0.7f});
  list.AddRect({60, 100, 7, 9}, pictures[1], Color::White());
  list.AddRect({80, 90, 60, 60}, pictures[2], Color::White(), PixelRect{90, 95, 30, 40});
  DrawQuad part = Corners({Vector2{100, 20}, Vector2{150, 30}, Vector2{140, 80}, Vector2{90, 70}}, Color{1, 1, 1, 0.9f},
                          pictures[3]);
  part.uvs = {Vector2{0.25f, 0.f}, Vector2{1.f, 0.1f}, Vector2{0.9f, 1.f}, Vector2{0.f, 0.75f}};
  list.Add(part);
  return list;
}

int MaxDifference(const Target& a, const Target& b) {
  int worst = 0;
  for (int y = 0; y < a.surface->h; ++y) {
    for (int x = 0; x < a.surface->w; ++x) {
      const Rgba p = a.At(x, y), q = b.At(x, y);
      for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(p[static_cast<std::size_t>(c)] - q[static_cast<std::size_t>(c)]));
    }
  }
  return worst;
}

}  // namespace

TEST(SdlQuadRendererAtlas, DrawsTheSamePictureAsTexturesOfTheirOwn) {
  std::vector<std::shared_ptr<const Texture>> pictures;
  for (int i = 0; i < 12; ++i) pictures.push_back(Picture(9 + i * 2, 7 + (i * 5) % 17, i));
  Target atlas, single(160, 160, NoAtlas());
  ASSERT_TRUE(atlas.renderer && single.renderer) << SDL_GetError();
  const DrawList list = Frame(pictures);
  atlas.Draw(list);
  single.Draw(list);
  EXPECT_EQ(atlas.quads.PackedTextureCount(), pictures.size());
  EXPECT_EQ(atlas.quads.AtlasPageCount(), 1u);
  EXPECT_EQ(single.quads.PackedTextureCount(), 0u);
  // With a power-of-two page the mapped uvs pick the same texels as the picture's own.
  EXPECT_EQ(MaxDifference(atlas, single), 0) << "the atlas changed the picture";
}

TEST(SdlQuadRendererAtlas, BatchesOnePagePerDrawCall) {
  std::vector<std::shared_ptr<const Texture>> pictures;
  for (int i = 0; i < 10; ++i) pictures.push_back(Picture(12, 12, i));
  const auto large = Picture(600, 40, 99);  // wider than half a page: a texture of its own
  const auto made = SolidTexture({0, 255, 0, 255});  // pixels made by code are not packed
  DrawList list;
  for (int i = 0; i < 100; ++i) {
    list.AddRect({(i * 13) % 140, (i * 7) % 140, 12, 12}, pictures[static_cast<std::size_t>(i) % pictures.size()],
                 Color::White());
  }
  struct Case {
    const char* what;
    AtlasOptions options;
    std::size_t drawCalls;
  };
  for (const Case& c : {Case{"single textures", NoAtlas(), 100}, Case{"atlas", AtlasOptions{}, 1}}) {
    Target target(160, 160, c.options);
    target.Draw(list);
    const std::size_t first = target.quads.DrawCallCount();
    EXPECT_EQ(first, c.drawCalls) << c.what;
    target.Draw(list);
    EXPECT_EQ(target.quads.DrawCallCount() - first, c.drawCalls) << c.what << ", second frame";
    EXPECT_EQ(target.quads.UploadCount(), pictures.size()) << c.what << ": uploaded once";
  }

  // A clip change, a texture of its own and a plain quad each end a page's batch.
  DrawList mixed = list;
  mixed.AddRect({0, 0, 600, 40}, large, Color::White());  // at its size: drawn smaller, it would be halved onto a page
  mixed.AddRect({0, 0, 10, 10}, pictures[0], Color::White(), PixelRect{0, 0, 80, 80});
  mixed.AddRect({0, 0, 10, 10}, made, Color::White(), PixelRect{0, 0, 80, 80});
  mixed.AddRect({0, 0, 10, 10}, nullptr, Color::White(), PixelRect{0, 0, 80, 80});
  mixed.AddRect({0, 0, 10, 10}, pictures[1], Color::White());
  Target target;
  target.Draw(mixed);
  EXPECT_EQ(target.quads.DrawCallCount(), 6u);
  EXPECT_EQ(target.quads.PackedTextureCount(), pictures.size());
  EXPECT_EQ(target.quads.CachedTextureCount(), pictures.size() + 2);
}

TEST(SdlQuadRendererAtlas, FreedPicturesGiveTheirSpaceBack) {
  AtlasOptions small;
  small.pageSize = 64;  // a page holds four 30 x 30 pictures
  Target target(64, 64, small);
  std::vector<std::shared_ptr<const Texture>> first;
  for (int i = 0; i < 6; ++i) first.push_back(Picture(30, 30, i));
  DrawList list;
  for (const auto& picture : first) list.AddRect({0, 0, 30, 30}, picture, Color::White());
  target.Draw(list);
  EXPECT_EQ(target.quads.AtlasPageCount(), 2u);
  EXPECT_FALSE(first[0]->HoldsPixels()) << "the decoded copy goes once it is on its page";

  // Pictures the game lets go free their places, and an emptied page goes.
  list.Clear();
  first.erase(first.begin() + 4, first.end());
  first.erase(first.begin() + 1);
  target.quads.ReleaseUnused();
  EXPECT_EQ(target.quads.AtlasPageCount(), 1u);
  EXPECT_EQ(target.quads.CachedTextureCount(), 3u);

  // A new picture takes a freed place and shows its own pixels, not the old ones.
  const auto fresh = Picture(30, 30, 42);
  list.AddRect({0, 0, 30, 30}, fresh, Color::White());
  for (std::size_t i = 0; i < first.size(); ++i) {
    list.AddRect({32 * static_cast<int>((i + 1) % 2), 32 * static_cast<int>((i + 1) / 2), 30, 30}, first[i], Color::White());
  }
  target.Draw(list);
  EXPECT_EQ(target.quads.AtlasPageCount(), 1u);
  Target single(64, 64, NoAtlas());
  single.Draw(list);
  EXPECT_EQ(MaxDifference(target, single), 0);

  // After the renderer lost its textures, pictures decode and pack again.
  target.quads.Clear();
  EXPECT_EQ(target.quads.AtlasPageCount(), 0u);
  target.Draw(list);
  EXPECT_EQ(MaxDifference(target, single), 0);
  EXPECT_EQ(target.quads.AtlasPageCount(), 1u);
}

TEST(SdlQuadRendererAtlas, PagesGrowWithWhatTheyHold) {
  AtlasOptions options;
  // Pages of 32 x 32, 64 x 32, 64 x 64, 128 x 64 and 128 x 128 hold 4, 8, 16, 32 and 64
  // pictures of 14 x 14 with their padding.
  options.pageSize = 128;
  Target atlas(160, 160, options), single(160, 160, NoAtlas());
  std::vector<std::shared_ptr<const Texture>> pictures;
  DrawList list;
  struct Step {
    int pictures;
    std::size_t pages;
    std::size_t bytes;
  };
  for (const Step step : {Step{3, 1, 32 * 32 * 4}, Step{7, 1, 64 * 32 * 4}, Step{10, 1, 64 * 64 * 4},
                          Step{30, 1, 128 * 64 * 4}, Step{70, 2, (128 * 128 + 64 * 32) * 4}}) {
    // The new pictures come in one frame, so pages grow while quads of the old page wait in a batch.
    while (static_cast<int>(pictures.size()) < step.pictures) {
      const int i = static_cast<int>(pictures.size());
      pictures.push_back(Picture(14, 14, i));
      list.AddRect({(i % 10) * 16, (i / 10) * 16, 14, 14}, pictures.back(), Color::White());
      list.AddRect({(i % 10) * 16 + 4, (i / 10) * 16 + 4, 6, 6}, pictures.front(), Color{1.f, 1.f, 1.f, 0.6f});
    }
    atlas.Draw(list);
    single.Draw(list);
    EXPECT_EQ(atlas.quads.AtlasPageCount(), step.pages) << step.pictures << " pictures";
    EXPECT_EQ(atlas.quads.AtlasPageBytes(), step.bytes) << step.pictures << " pictures";
    EXPECT_EQ(atlas.quads.PackedTextureCount(), pictures.size());
    EXPECT_EQ(MaxDifference(atlas, single), 0) << step.pictures << " pictures";
  }
  EXPECT_FALSE(pictures[0]->HoldsPixels()) << "a picture decoded again for a larger page drops its copy again";
}
