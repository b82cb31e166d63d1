// The window renderer's frame of many pictures with its atlas pages against the same frame with
// a texture per picture (the former path), and with pictures uploaded at the halving they are
// shown at against uploads at their own size, in the same run: a screen of 60 cards, each a card
// picture, an icon and a badge from 30 small pictures, over a full-screen background, at
// 540 x 960. Counts the draw calls (batches) a frame makes and times the frame to the finished
// picture (a one-pixel read-back waits for the renderer). Runs on the accelerated renderer of a
// hidden window when there is a display (under Xvfb: Mesa's software driver), else on SDL's
// software renderer; the label names it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/engine/Assets.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"

namespace {

using namespace Engine;

constexpr PixelSize WindowPicture{540, 960};

// Decodes a shaded picture, as a bundle's picture decodes its PNG: the renderer may then drop
// the decoded copy once uploaded.
class ShadeSource final : public PixelSource {
 public:
  ShadeSource(int width, int height, int seed) : _width(width), _height(height), _seed(seed) {}
  std::vector<std::uint8_t> Decode(std::string&) const override {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = static_cast<std::uint8_t>(_seed * 40);
      pixels[i + 1] = static_cast<std::uint8_t>(i / 4 % 256);
      pixels[i + 2] = static_cast<std::uint8_t>(255 - _seed * 8);
      pixels[i + 3] = static_cast<std::uint8_t>(i / 4 % 7 == 0 ? 128 : 255);
    }
    return pixels;
  }

 private:
  int _width, _height, _seed;
};

std::shared_ptr<const Texture> Picture(int width, int height, int seed) {
  return std::make_shared<const Texture>("bench", width, height, std::make_shared<ShadeSource>(width, height, seed));
}

struct CardScreen {
  std::shared_ptr<const Texture> background = Picture(WindowPicture.width, WindowPicture.height, 0);
  std::vector<std::shared_ptr<const Texture>> pictures;
  DrawList list;

  CardScreen() {
    for (int i = 0; i < 30; ++i) pictures.push_back(Picture(48 + (i % 5) * 24, 40 + (i % 4) * 20, i + 1));
    list.AddRect({0, 0, WindowPicture.width, WindowPicture.height}, background, Color::White());
    for (int card = 0; card < 60; ++card) {
      const int x = 10 + (card % 3) * 175, y = 10 + (card / 3) * 47;
      const auto& of = [&](int k) { return pictures[static_cast<std::size_t>((card * 3 + k) % 30)]; };
      list.AddRect({x, y, 170, 44}, of(0), Color::White());
      list.AddRect({x + 4, y + 4, 36, 36}, of(1), Color::White());
      list.AddRect({x + 130, y + 6, 32, 20}, of(2), Color{1.f, 1.f, 1.f, 0.8f});
    }
  }
};

// A render target the window's way: a hidden window's renderer when there is a display.
struct BenchTarget {
  Sdl::SurfacePtr surface;
  Sdl::WindowPtr window;
  Sdl::RendererPtr renderer;
  Sdl::TexturePtr picture;
  std::string kind;
  bool videoStarted = false;

  BenchTarget() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      videoStarted = true;
      window.reset(SDL_CreateWindow("bench", 0, 0, WindowPicture.width, WindowPicture.height, SDL_WINDOW_HIDDEN));
      if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    }
    if (renderer) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer.get(), &info);
      kind = info.name;
      picture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                      WindowPicture.width, WindowPicture.height));
      SDL_SetRenderTarget(renderer.get(), picture.get());
    } else {
      surface.reset(SDL_CreateRGBSurfaceWithFormat(0, WindowPicture.width, WindowPicture.height, 32, SDL_PIXELFORMAT_RGBA32));
      renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
      kind = "software surface";
    }
  }
  ~BenchTarget() {
    picture.reset();
    renderer.reset();
    window.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Frame(SdlQuadRenderer& quads, const DrawList& list) {
    SDL_SetRenderDrawColor(renderer.get(), 20, 30, 40, 255);
    SDL_RenderClear(renderer.get());
    quads.Draw(list, PixelRect{0, 0, WindowPicture.width, WindowPicture.height});
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer.get(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
  }
};

void RunCardScreen(benchmark::State& state, bool atlases, bool reducePictures) {
  BenchTarget target;
  if (!target.renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  AtlasOptions options;
  options.enabled = atlases;
  SdlQuadRenderer quads(target.renderer.get(), options, reducePictures);
  CardScreen screen;
  target.Frame(quads, screen.list);  // uploads happen once, outside the timing
  const std::size_t before = quads.DrawCallCount();
  for (auto _ : state) target.Frame(quads, screen.list);
  state.counters["draw_calls/frame"] =
      static_cast<double>(quads.DrawCallCount() - before) / static_cast<double>(state.iterations());
  state.counters["pages"] = static_cast<double>(quads.AtlasPageCount());
  state.counters["upload_KB"] = static_cast<double>(quads.UploadedBytes()) / 1024.0;
  state.SetLabel(target.kind);
}

void BM_WindowCardScreen_Atlas(benchmark::State& state) { RunCardScreen(state, true, true); }
BENCHMARK(BM_WindowCardScreen_Atlas)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WindowCardScreen_AtlasWholePictures(benchmark::State& state) { RunCardScreen(state, true, false); }
BENCHMARK(BM_WindowCardScreen_AtlasWholePictures)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WindowCardScreen_SingleTextures(benchmark::State& state) { RunCardScreen(state, false, true); }
BENCHMARK(BM_WindowCardScreen_SingleTextures)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
