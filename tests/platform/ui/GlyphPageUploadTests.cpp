// Glyph pages as the window's renderer and the offscreen one draw them while labels add glyphs:
// the window keeps one texture per page and writes only what was added, the offscreen picture
// reads each version as its own; both must draw what fresh uploads of every version draw.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"
#include "platform/ui/FontRasterizer.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

constexpr PixelSize Screen{540, 960};
const Color Background = Color::FromRgba8(20, 30, 60);

// The window's renderer on SDL's software renderer, drawing into a memory surface.
struct SoftwareWindow {
  explicit SoftwareWindow(PixelSize size)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr),
        quads(renderer.get()) {}

  bool IsReady() const { return renderer != nullptr; }

  void Draw(const DrawList& list) {
    SDL_SetRenderDrawColor(renderer.get(), 20, 30, 60, 255);
    SDL_RenderClear(renderer.get());
    quads.Draw(list, PixelRect{0, 0, surface->w, surface->h});
    SDL_RenderFlush(renderer.get());
    quads.ReleaseUnused();
  }

  Sdl::SurfacePtr surface;
  Sdl::RendererPtr renderer;
  SdlQuadRenderer quads;
};

std::vector<std::uint8_t> Bytes(const SDL_Surface* surface) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(surface->w) * surface->h * 4);
  for (int y = 0; y < surface->h; ++y) {
    std::memcpy(&bytes[static_cast<std::size_t>(y) * surface->w * 4],
                static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                static_cast<std::size_t>(surface->w) * 4);
  }
  return bytes;
}

// The list with every glyph page texture replaced by a texture made from that version's pixels
// alone, as each version was uploaded before pages kept one texture.
DrawList WithFreshPages(const DrawList& list) {
  std::map<const Texture*, std::shared_ptr<const Texture>> fresh;
  DrawList copy;
  for (DrawQuad quad : list.Quads()) {
    if (quad.texture && quad.texture->Growing()) {
      std::shared_ptr<const Texture>& made = fresh[quad.texture.get()];
      if (!made) {
        std::string error;
        made = std::make_shared<const Texture>("fresh", quad.texture->Width(), quad.texture->Height(),
                                               quad.texture->Source()->Decode(error));
      }
      quad.texture = made;
    }
    copy.Add(quad);
  }
  return copy;
}

// Two labels adding glyphs on every frame: a line growing by one character, and a large label
// showing the newest three characters, so glyphs of two sizes fill more than one page.
class GrowingLabels {
 public:
  static constexpr int Frames = 80;

  GrowingLabels() : scene(Vector2{static_cast<float>(Screen.width), static_cast<float>(Screen.height)}) {
    GameObject& line = UIScene::Place(GameObject::Create("Line", &scene.Root()), {0, 500}, {1000, 800});
    _line = &line.AddComponent<Text>();
    _line->SetFontSize(48);
    GameObject& big = UIScene::Place(GameObject::Create("Big", &scene.Root()), {0, -500}, {1000, 500});
    _big = &big.AddComponent<Text>();
    _big->SetFontSize(120);
    _big->SetFontStyle(FontStyle::Bold);
  }

  // The frame's draw list after `frame` + 1 characters were shown.
  const DrawList& Frame(int frame) {
    const std::string shown = Characters().substr(0, static_cast<std::size_t>(frame) + 1);
    _line->SetText(shown);
    _big->SetText(shown.substr(shown.size() > 3 ? shown.size() - 3 : 0));
    _list.Clear();
    UISystem::Get().FillDrawList(_list);
    return _list;
  }

  GlyphAtlas& Atlas() { return scene.world.Service<FontRasterizer>().Atlas(); }

  UIScene scene;

 private:
  static const std::string& Characters() {
    static const std::string characters = [] {
      std::string made;
      for (char c = 'A'; c <= 'Z'; ++c) made += c;
      for (char c = 'a'; c <= 'z'; ++c) made += c;
      for (char c = '0'; c <= '9'; ++c) made += c;
      return made + "#$%&@?!+=*";
    }();
    return characters;
  }

  Text* _line = nullptr;
  Text* _big = nullptr;
  DrawList _list;
};

}  // namespace

TEST(GlyphPageUpload, TheWindowKeepsOneTexturePerPageUpdatedInPlaceAndDrawsWhatFreshUploadsDraw) {
  GrowingLabels labels;
  SoftwareWindow kept(Screen), fresh(Screen);
  ASSERT_TRUE(kept.IsReady() && fresh.IsReady()) << SDL_GetError();
  std::set<std::uint64_t> versions;  // texture ids, unique in the process
  std::vector<std::weak_ptr<const Texture>> pages;
  std::set<const GrowingPixelSource*> drawnBefore;
  std::size_t framesAddingToADrawnPage = 0;
  for (int frame = 0; frame < GrowingLabels::Frames; ++frame) {
    const DrawList& list = labels.Frame(frame);
    bool adds = false;
    std::set<const GrowingPixelSource*> drawn;
    for (const DrawQuad& quad : list.Quads()) {
      if (!quad.texture || !quad.texture->Growing()) continue;
      drawn.insert(quad.texture->Growing());
      if (!versions.insert(quad.texture->Id()).second) continue;
      pages.push_back(quad.texture);
      adds = adds || drawnBefore.count(quad.texture->Growing()) > 0;
    }
    framesAddingToADrawnPage += adds;
    drawnBefore.insert(drawn.begin(), drawn.end());
    kept.Draw(list);
    fresh.Draw(WithFreshPages(list));
    ASSERT_TRUE(Bytes(kept.surface.get()) == Bytes(fresh.surface.get())) << "frame " << frame;
  }
  const std::size_t pageCount = labels.Atlas().PageCount();
  ASSERT_GE(pageCount, 2u) << "the glyphs should fill more than one page";
  ASSERT_GT(versions.size(), pageCount * 10) << "most frames should make a new version of a page";
  EXPECT_EQ(kept.quads.UploadCount(), pageCount) << "one texture per page";
  EXPECT_EQ(kept.quads.GrowingTextureCount(), pageCount);
  EXPECT_GE(kept.quads.InPlaceUpdateCount(), framesAddingToADrawnPage);
  EXPECT_LE(kept.quads.InPlaceUpdateCount(), versions.size());
  // Each update writes the glyphs added, not the page: far less than a page a version.
  const std::size_t pageBytes = std::size_t{GlyphAtlas::PageSize} * GlyphAtlas::PageSize * 4;
  EXPECT_LT(kept.quads.InPlaceUpdatedBytes(), kept.quads.InPlaceUpdateCount() * pageBytes / 8);
  // The pixels live in the renderer only: no version holds an RGBA copy of its page.
  for (const auto& page : pages) {
    if (const auto alive = page.lock()) {
      EXPECT_FALSE(alive->HoldsPixels());
    }
  }
}

TEST(GlyphPageUpload, TheOffscreenPictureShowsEachVersionAsAFreshTextureOfItWould) {
  GrowingLabels labels;
  OffscreenBackend kept(Screen), fresh(Screen);
  ASSERT_TRUE(kept.IsReady() && fresh.IsReady());
  for (int frame = 0; frame < GrowingLabels::Frames; frame += 3) {
    const DrawList& list = labels.Frame(frame);
    const DrawList copy = WithFreshPages(list);
    kept.BeginFrame(Background);
    kept.Submit(list);
    kept.EndFrame();
    fresh.BeginFrame(Background);
    fresh.Submit(copy);
    fresh.EndFrame();
    ASSERT_TRUE(Bytes(kept.Surface()) == Bytes(fresh.Surface())) << "frame " << frame;
  }
}

// Draw lists made before glyphs were added, drawn after a newer version was written in place,
// and pages of an atlas that forgot its glyphs, drawn by one renderer.
TEST(GlyphPageUpload, OlderVersionsAndAFreshAtlasDrawTheirOwnGlyphs) {
  GlyphAtlas atlas;
  SoftwareWindow kept({64, 64}), fresh({64, 64});
  ASSERT_TRUE(kept.IsReady() && fresh.IsReady()) << SDL_GetError();
  const auto glyph = [&](int side, std::uint8_t value) {
    const std::vector<std::uint8_t> coverage(static_cast<std::size_t>(side) * side, value);
    return atlas.Add(coverage.data(), side, side, side);
  };
  // The glyph stretched over `at`: linear filtering reads the texels around its edges too.
  const auto quadOf = [&](const AtlasSlot& slot, const PixelRect& at) {
    DrawList one;
    one.AddRect(at, atlas.Page(slot.page), Color::FromRgba8(255, 200, 100));
    DrawQuad quad = one.Quads().front();
    const float w = static_cast<float>(quad.texture->Width()), h = static_cast<float>(quad.texture->Height());
    const PixelRect& r = slot.rect;
    const float u0 = static_cast<float>(r.x) / w, v0 = static_cast<float>(r.y) / h;
    const float u1 = static_cast<float>(r.x + r.width) / w, v1 = static_cast<float>(r.y + r.height) / h;
    quad.uvs = {Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}, Vector2{u0, v1}};
    return quad;
  };
  const auto expectSame = [&](const DrawList& list, const char* what) {
    kept.Draw(list);
    fresh.Draw(WithFreshPages(list));
    EXPECT_TRUE(Bytes(kept.surface.get()) == Bytes(fresh.surface.get())) << what;
  };

  const AtlasSlot first = glyph(10, 255);
  DrawList older;
  older.Add(quadOf(first, {2, 2, 20, 20}));
  expectSame(older, "the first version");
  const AtlasSlot second = glyph(12, 140);
  const AtlasSlot third = glyph(8, 60);
  DrawList newer;
  newer.Add(quadOf(second, {30, 2, 24, 24}));
  newer.Add(quadOf(third, {30, 30, 16, 16}));
  // In one list: an older version's quad batched before the page is brought up to date.
  DrawList mixed = older;
  for (const DrawQuad& quad : newer.Quads()) mixed.Add(quad);
  expectSame(mixed, "an older version, then a newer one");
  expectSame(older, "an older version after the newer one was written");
  EXPECT_EQ(kept.quads.UploadCount(), 1u);
  EXPECT_EQ(kept.quads.InPlaceUpdateCount(), 1u);

  // Forgotten glyphs: the page's source is gone once nothing draws it, and new glyphs at the
  // same places show as themselves, never as what was uploaded there before.
  older.Clear();
  newer.Clear();
  mixed.Clear();
  atlas.Clear();
  const AtlasSlot again = glyph(10, 90);
  ASSERT_EQ(again.rect, first.rect);
  DrawList another;
  another.Add(quadOf(again, {2, 2, 20, 20}));
  expectSame(another, "a page of a fresh atlas");
  EXPECT_EQ(kept.quads.GrowingTextureCount(), 1u) << "the forgotten page's texture went";
}

}  // namespace Engine
