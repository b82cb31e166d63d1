// A label whose text changes every iteration (a balance counting up), as glyph quads over the
// atlas against the way labels were drawn before in the same run: every word rendered again by
// SDL_ttf and composed pixel by pixel into a new texture. C++ heap allocations per change.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontRasterizer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIScreen.h"

namespace {

using namespace Engine;

constexpr int LabelSize = 64;

std::string Balance(int step) { return "$" + std::to_string(1000 + step * 7) + ".50"; }

// The label drawing this engine had before the atlas, kept here as the baseline: one SDL_ttf
// rendering per word, composed with a straight-alpha "over" per pixel into a new texture.
std::shared_ptr<const Texture> Reraster(TTF_Font* font, const std::string& text) {
  int width = 0, height = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0 || width <= 0 || height <= 0) return nullptr;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 240, 200, 255});
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  for (int sy = 0; sy < std::min(surface->h, height); ++sy) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + sy * surface->pitch);
    for (int sx = 0; sx < std::min(surface->w, width); ++sx) {
      const Uint32 pixel = row[sx];
      const float srcA = static_cast<float>(pixel >> 24) / 255.f;
      if (srcA <= 0.f) continue;
      std::uint8_t* dst = &rgba[(static_cast<std::size_t>(sy) * width + sx) * 4];
      const float dstA = static_cast<float>(dst[3]) / 255.f;
      const float outA = srcA + dstA * (1.f - srcA);
      const float src[3] = {static_cast<float>((pixel >> 16) & 0xff), static_cast<float>((pixel >> 8) & 0xff),
                            static_cast<float>(pixel & 0xff)};
      for (int c = 0; c < 3; ++c) {
        const float blended = (src[c] * srcA + static_cast<float>(dst[c]) * dstA * (1.f - srcA)) / outA;
        dst[c] = static_cast<std::uint8_t>(std::lround(std::clamp(blended, 0.f, 255.f)));
      }
      dst[3] = static_cast<std::uint8_t>(std::lround(outA * 255.f));
    }
  }
  SDL_FreeSurface(surface);
  return std::make_shared<const Texture>("text", width, height, std::move(rgba));
}

void BM_LabelTextChange_Reraster(benchmark::State& state) {
  TTF_Init();
  TTF_Font* font = TTF_OpenFont((std::string(FontRasterizer::DefaultFontFolder) + "/DejaVuSans-Bold.ttf").c_str(), LabelSize);
  if (font == nullptr) {
    state.SkipWithError("no DejaVu font");
    return;
  }
  int step = 0;
  const std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(Reraster(font, Balance(++step)));
  state.counters["allocs/change"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  TTF_CloseFont(font);
  TTF_Quit();
}
BENCHMARK(BM_LabelTextChange_Reraster)->Unit(benchmark::kMicrosecond);

void BM_LabelTextChange_Quads(benchmark::State& state) {
  World world;
  UIScreen::SetSize(Vector2{540.f, 960.f});
  GameObject& root = GameObject::Create("Canvas");
  root.AddComponent<Canvas>();
  GameObject& object = GameObject::Create("Balance", &root);
  object.AddComponent<RectTransform>().SetSizeDelta(Vector2{600.f, 100.f});
  Text& label = object.AddComponent<Text>();
  label.SetFontSize(LabelSize);
  label.SetFontStyle(FontStyle::Bold);
  label.color = Color::FromRgba8(255, 240, 200);
  const Rect rect = object.GetComponent<RectTransform>()->GetRect();
  std::vector<DrawQuad> quads;
  // Warm: every digit has been drawn once, as a counter's are after its first few changes.
  for (int i = 0; i < 20; ++i) {
    label.SetText(Balance(i));
    quads.clear();
    label.PopulateMesh(quads, rect);
  }
  auto& fonts = world.Service<FontRasterizer>();
  const std::size_t glyphsBefore = fonts.RasterizeCount();
  int step = 20;
  const std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    label.SetText(Balance(++step));
    quads.clear();
    label.PopulateMesh(quads, rect);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["allocs/change"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["glyphs_rasterised"] = static_cast<double>(fonts.RasterizeCount() - glyphsBefore);
}
BENCHMARK(BM_LabelTextChange_Quads)->Unit(benchmark::kMicrosecond);

}  // namespace
