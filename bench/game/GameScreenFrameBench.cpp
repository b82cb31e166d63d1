// One offscreen frame of the real game screen at 1080 x 1920: the canvases' draw list filled and
// drawn by the CPU rasteriser, during auto swipe and on the idle screen, each against the same
// frames drawn through SDL's software renderer (the path the offscreen backend used before) in
// the same run. The game's own frame runs untimed between two timed draws. Counters per frame:
// quads, the screens' worth of pixels they cover, heap allocations. With NOTESWIPE_BENCH_SHOTS
// set to a folder, each run writes its last picture there, to see what was drawn.
#include "GameBenchWorld.h"

#include "game/core/DataManager.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

namespace {

constexpr float Step = GameBenchWorld::Step;
constexpr Engine::PixelSize Screen{1080, 1920};

// The offscreen backend as it was: SDL's software renderer on a memory surface of the same
// format, drawing the same draw lists.
class SdlSoftwareBackend final : public Engine::RenderBackend {
 public:
  explicit SdlSoftwareBackend(Engine::PixelSize size)
      : _size(size),
        _surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32)),
        _renderer(_surface ? SDL_CreateSoftwareRenderer(_surface.get()) : nullptr),
        _quads(_renderer.get()) {}

  bool IsReady() const { return _renderer != nullptr; }

  void BeginFrame(Engine::Color clear) override {
    SDL_RenderSetViewport(_renderer.get(), nullptr);
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer.get(), Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderClear(_renderer.get());
  }
  void Submit(const Engine::DrawList& list) override { _quads.Draw(list, PictureRect()); }
  void EndFrame() override {
    SDL_RenderFlush(_renderer.get());
    _quads.ReleaseUnused();
  }
  std::string Screenshot(const std::string& path) override { return Engine::WritePng(_surface.get(), path); }

  Engine::PixelSize WindowSize() const override { return _size; }
  Engine::PixelSize OutputSize() const override { return _size; }
  Engine::PixelRect PictureRect() const override { return {0, 0, _size.width, _size.height}; }
  Engine::Vector2 WindowToPicture(Engine::Vector2 windowPoint) const override { return windowPoint; }

 private:
  static Uint8 Byte(float v) { return static_cast<Uint8>(Engine::Mathf::Clamp01(v) * 255.f + 0.5f); }

  Engine::PixelSize _size;
  Engine::Sdl::SurfacePtr _surface;
  Engine::Sdl::RendererPtr _renderer;
  Engine::SdlQuadRenderer _quads;
};

// How many screens' worth of pixels the quads' bounding boxes cover, inside the screen: the
// rasteriser's share of a frame grows with it.
double ScreensCovered(const Engine::DrawList& list) {
  double area = 0;
  for (const Engine::DrawQuad& quad : list.Quads()) {
    float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
    for (const Engine::Vector2 corner : quad.corners) {
      x0 = std::min(x0, corner.x);
      x1 = std::max(x1, corner.x);
      y0 = std::min(y0, corner.y);
      y1 = std::max(y1, corner.y);
    }
    const auto width = static_cast<float>(Screen.width), height = static_cast<float>(Screen.height);
    const float w = std::clamp(x1, 0.f, width) - std::clamp(x0, 0.f, width);
    const float h = std::clamp(y1, 0.f, height) - std::clamp(y0, 0.f, height);
    area += static_cast<double>(w) * static_cast<double>(h);
  }
  return area / (static_cast<double>(Screen.width) * Screen.height);
}

int MoneySum() { return DataManager::Instance().playerInfo.moneySum; }

enum class Play { Idle, AutoSwipe };

template <typename Backend>
void GameScreenFrame(benchmark::State& state, Play play) {
  auto backend = std::make_shared<Backend>(Screen);
  if (!backend->IsReady()) {
    state.SkipWithError("no drawing surface");
    return;
  }
  Engine::Log::SetStderr(false);
  GameBenchWorld game("noteswipe-screen-bench", backend);
  if (!game.Playable()) {
    state.SkipWithError("the game scene did not become playable");
    Engine::Log::SetStderr(true);
    return;
  }
  // Warm up: notes and waves are out, the pools are full; the last second is drawn, so the
  // uploads and the glyphs of the changing texts are made.
  for (int i = 0; i < 300; ++i) {
    if (play == Play::AutoSwipe) game.KeepAutoSwipeOn();
    if (i < 240) game.RunUndrawnFrame();
    else game.world.RunFrame(Step);
  }
  Engine::UISystem& ui = Engine::UISystem::Ensure();
  const int moneyBefore = MoneySum();
  std::uint64_t quads = 0;
  std::uint64_t allocs = 0;
  double screens = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (play == Play::AutoSwipe) game.KeepAutoSwipeOn();
    game.RunUndrawnFrame();
    const std::uint64_t allocsBefore = Bench::AllocationCount();
    state.ResumeTiming();
    ui.RenderNow();
    state.PauseTiming();
    allocs += Bench::AllocationCount() - allocsBefore;
    quads += ui.LastDrawList().Quads().size();
    screens += ScreensCovered(ui.LastDrawList());
    state.ResumeTiming();
  }
  const int swipes = MoneySum() - moneyBefore;  // level 1: one per swipe
  if (play == Play::AutoSwipe && swipes == 0 && state.iterations() > 10) {
    state.SkipWithError("auto swipe made no swipe");
  }
  const double frames = static_cast<double>(state.iterations() == 0 ? 1 : state.iterations());
  state.counters["quads/frame"] = static_cast<double>(quads) / frames;
  state.counters["allocs/frame"] = static_cast<double>(allocs) / frames;
  state.counters["screens_covered"] = screens / frames;
  if (const char* folder = std::getenv("NOTESWIPE_BENCH_SHOTS")) {
    const std::string name = std::string(play == Play::Idle ? "idle" : "autoswipe") + "-" +
                             (std::is_same_v<Backend, Engine::OffscreenBackend> ? "raster" : "sdl") + ".png";
    const std::string error = backend->Screenshot((std::filesystem::path(folder) / name).string());
    if (!error.empty()) state.SetLabel("screenshot: " + error);
  }
  Engine::Log::SetStderr(true);
}

void BM_GameScreenAutoSwipe1080x1920(benchmark::State& state) {
  GameScreenFrame<Engine::OffscreenBackend>(state, Play::AutoSwipe);
}
BENCHMARK(BM_GameScreenAutoSwipe1080x1920)->Unit(benchmark::kMillisecond);

void BM_GameScreenAutoSwipe1080x1920_SdlSoftware(benchmark::State& state) {
  GameScreenFrame<SdlSoftwareBackend>(state, Play::AutoSwipe);
}
BENCHMARK(BM_GameScreenAutoSwipe1080x1920_SdlSoftware)->Unit(benchmark::kMillisecond);

void BM_GameScreenIdle1080x1920(benchmark::State& state) {
  GameScreenFrame<Engine::OffscreenBackend>(state, Play::Idle);
}
BENCHMARK(BM_GameScreenIdle1080x1920)->Unit(benchmark::kMillisecond);

void BM_GameScreenIdle1080x1920_SdlSoftware(benchmark::State& state) {
  GameScreenFrame<SdlSoftwareBackend>(state, Play::Idle);
}
BENCHMARK(BM_GameScreenIdle1080x1920_SdlSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
