// The window renderer's frames while labels add glyphs: every frame adds a glyph to the atlas
// and draws the page's newest version next to quads of older ones, on SDL's software renderer.
// `_InPlace` is the renderer as the game has it (one texture per page, new glyphs written into
// it); `_FreshUploads` is the baseline in the same run, each version a texture of its own as
// pages were drawn before (a new texture and a whole-page upload per version). Counters: bytes
// written into textures and textures made per frame (each first upload of a page included).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"
#include "platform/ui/GlyphAtlas.h"

namespace {

using namespace Engine;

constexpr int GlyphWidth = 20, GlyphHeight = 26;
// Glyphs before the atlas starts again, so a run keeps to about one page.
constexpr int GlyphsPerAtlas = 300;

void GlyphPageGrowth(benchmark::State& state, bool inPlace) {
  Sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32)};
  Sdl::RendererPtr renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  SdlQuadRenderer quads(renderer.get());
  GlyphAtlas atlas;
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(GlyphWidth) * GlyphHeight);
  std::deque<std::shared_ptr<const Texture>> recent;  // the versions the last frames' labels show
  DrawList list;
  int added = 0;
  std::size_t bytes = 0;
  const std::size_t uploadsBefore = quads.UploadCount();
  for (auto _ : state) {
    if (added == GlyphsPerAtlas) {
      state.PauseTiming();
      recent.clear();
      list.Clear();
      atlas.Clear();
      quads.ReleaseUnused();
      added = 0;
      state.ResumeTiming();
    }
    for (std::size_t i = 0; i < coverage.size(); ++i) coverage[i] = static_cast<std::uint8_t>((i * 7 + added) & 0xff);
    const AtlasSlot slot = atlas.Add(coverage.data(), GlyphWidth, GlyphHeight, GlyphWidth);
    ++added;
    const std::shared_ptr<const Texture>& page = atlas.Page(slot.page);
    std::shared_ptr<const Texture> drawn = page;
    if (!inPlace) {
      // A texture of this version alone, as each version was before pages kept one upload.
      drawn = std::make_shared<const Texture>("glyphs", page->Width(), page->Height(), page->Source());
    }
    const std::size_t pageBytes = static_cast<std::size_t>(page->Width()) * static_cast<std::size_t>(page->Height()) * 4;
    recent.push_back(std::move(drawn));
    if (recent.size() > 4) recent.pop_front();
    list.Clear();
    int x = 0;
    for (const auto& texture : recent) {
      list.AddRect({x, 0, 64, 64}, texture, Color::White());
      x += 70;
    }
    const std::size_t updatedBefore = quads.InPlaceUpdatedBytes(), madeBefore = quads.UploadCount();
    quads.Draw(list, PixelRect{0, 0, 540, 960});
    SDL_RenderFlush(renderer.get());
    quads.ReleaseUnused();
    // A texture made is a whole page written; an update only the glyphs added.
    bytes += quads.InPlaceUpdatedBytes() - updatedBefore + (quads.UploadCount() - madeBefore) * pageBytes;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["uploaded_bytes_per_frame"] = static_cast<double>(bytes) / frames;
  state.counters["textures_made_per_frame"] = static_cast<double>(quads.UploadCount() - uploadsBefore) / frames;
}

void BM_GlyphPageGrowth_InPlace(benchmark::State& state) { GlyphPageGrowth(state, true); }
void BM_GlyphPageGrowth_FreshUploads(benchmark::State& state) { GlyphPageGrowth(state, false); }

BENCHMARK(BM_GlyphPageGrowth_InPlace);
BENCHMARK(BM_GlyphPageGrowth_FreshUploads);

}  // namespace
