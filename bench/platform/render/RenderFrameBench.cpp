// Offscreen frames on the CPU rasteriser against the same frames through SDL's software
// renderer (the path the offscreen backend used before) in the same run: 200 image quads and
// 50 text-sized quads at 540 x 960 (and clearing alone), and a game-screen-like frame at
// 1080 x 1920 (full-screen background, a tilted note stack, a dimmed panel with cards and
// labels). Heap allocations per frame: C++ ones counted by a replaced operator new, SDL's own by
// counting memory functions installed before SDL allocates anything.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"

#include <SDL2/SDL.h>

namespace {
// Relaxed increments are enough: only the total matters, and no other data is published through
// it.
std::atomic<std::uint64_t> sdlAllocations{0};

void* CountedMalloc(std::size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void* CountedCalloc(std::size_t count, std::size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::calloc(count, size);
}
// Counts one per call, even when the block could grow in place.
void* CountedRealloc(void* p, std::size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::realloc(p, size);
}
// Frees are not counted, but SDL takes its four memory functions as a set, and this one must match
// the std::malloc family used above.
void CountedFree(void* p) { std::free(p); }
}  // namespace


namespace {

using namespace Engine;

// Fills the pixels with one shade, then overwrites the fourth byte of each with its index modulo
// 256, so alpha runs through 0 to 255 and starts over: pixel 300 gets 44. The quads drawn with it
// therefore need real blending.
std::shared_ptr<const Texture> MakeTexture(int width, int height, std::uint8_t shade) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, shade);
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = static_cast<std::uint8_t>((i / 4) % 256);
  return std::make_shared<const Texture>("bench", width, height, std::move(pixels));
}

constexpr PixelSize Picture{540, 960};

// Holds the textures for the whole run and rebuilds only the list, so texture creation stays out
// of the timed loops.
struct Scene {
  std::vector<std::shared_ptr<const Texture>> images;
  std::vector<std::shared_ptr<const Texture>> texts;
  DrawList list;

  Scene() {
    for (int i = 0; i < 8; ++i) images.push_back(MakeTexture(128, 128, static_cast<std::uint8_t>(30 * i)));
    for (int i = 0; i < 50; ++i) texts.push_back(MakeTexture(160, 32, 255));
  }

  // Gives the same quads on each call, so the two renderers are timed on equal work.
  void Fill() {
    list.Clear();
    for (int i = 0; i < 200; ++i) {
      // The modulus is the picture less the quad's size, which keeps quads inside: x wraps at 476,
      // so quad 13 goes from 481 to 5.
      const int x = (i * 37) % (Picture.width - 64);
      const int y = (i * 53) % (Picture.height - 64);
      // Neighbouring quads take different images out of the eight, so the texture changes from one
      // quad to the next.
      list.AddRect({x, y, 64, 64}, images[static_cast<std::size_t>(i) % images.size()], Color{1.f, 1.f, 1.f, 0.9f});
    }
    for (int i = 0; i < 50; ++i) {
      const int y = (i * 19) % (Picture.height - 32);
      list.AddRect({20, y, 160, 32}, texts[static_cast<std::size_t>(i)], Color::White(), PixelRect{0, 0, 400, 960});
    }
  }
};

// The member initialisers read both totals at construction, so the place where a mark is declared
// is where counting starts: after the warm-up and right before the loop.
struct AllocationMark {
  std::uint64_t cpp = Bench::AllocationCount();
  std::uint64_t sdl = sdlAllocations.load();
};

// Must follow the loop, since it divides by the finished iteration count. The C++ total is read
// before the second counter is added, because adding a counter can allocate.
void RecordAllocations(benchmark::State& state, const AllocationMark& before) {
  const auto perFrame = [&](std::uint64_t count) { return static_cast<double>(count) / static_cast<double>(state.iterations()); };
  state.counters["allocs/frame"] = perFrame(Bench::AllocationCount() - before.cpp);
  state.counters["sdl_allocs/frame"] = perFrame(sdlAllocations.load() - before.sdl);
}

void BM_ClearOnly(benchmark::State& state) {
  OffscreenBackend backend(Picture);
  const AllocationMark before;
  for (auto _ : state) {
    backend.BeginFrame(Color::FromRgba8(20, 30, 40));
    backend.EndFrame();
  }
  RecordAllocations(state, before);
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMicrosecond);

void BM_Frame200Images50Texts(benchmark::State& state) {
  OffscreenBackend backend(Picture);
  Scene scene;
  // Warm up: uploads and the list's storage happen once.
  scene.Fill();
  backend.BeginFrame(Color::Black());
  backend.Submit(scene.list);
  backend.EndFrame();
  const AllocationMark before;
  for (auto _ : state) {
    // Refilling the list is part of the timed frame here and in the SDL variant, so it weighs
    // equally on both.
    scene.Fill();
    backend.BeginFrame(Color::FromRgba8(20, 30, 40));
    backend.Submit(scene.list);
    backend.EndFrame();
  }
  RecordAllocations(state, before);
}
BENCHMARK(BM_Frame200Images50Texts)->Unit(benchmark::kMicrosecond);

// The offscreen backend as it was: SDL's software renderer on a memory surface.
class SdlSoftwareFrame {
 public:
  // Members are built in the order they are declared, each from the one before: surface, renderer,
  // quads. They are destroyed in reverse, so the renderer goes before the surface it draws on;
  // keep the declarations in this order.
  explicit SdlSoftwareFrame(PixelSize size)
      : _size(size),
        _surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32)),
        _renderer(SDL_CreateSoftwareRenderer(_surface.get())),
        _quads(_renderer.get()) {}

  void Draw(const DrawList& list) {
    SDL_RenderSetViewport(_renderer.get(), nullptr);
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
    // The same clear colour as the timed frames of the offscreen backend.
    SDL_SetRenderDrawColor(_renderer.get(), 20, 30, 40, 255);
    SDL_RenderClear(_renderer.get());
    _quads.Draw(list, PixelRect{0, 0, _size.width, _size.height});
    // SDL may queue draw commands, and nothing is presented here, so the flush is what makes the
    // drawing happen within the timed frame.
    SDL_RenderFlush(_renderer.get());
    _quads.ReleaseUnused();
  }

 private:
  PixelSize _size;
  Sdl::SurfacePtr _surface;
  Sdl::RendererPtr _renderer;
  SdlQuadRenderer _quads;
};

void BM_Frame200Images50Texts_SdlSoftware(benchmark::State& state) {
  SdlSoftwareFrame frame(Picture);
  Scene scene;
  scene.Fill();
  frame.Draw(scene.list);
  const AllocationMark before;
  for (auto _ : state) {
    scene.Fill();
    frame.Draw(scene.list);
  }
  RecordAllocations(state, before);
}
BENCHMARK(BM_Frame200Images50Texts_SdlSoftware)->Unit(benchmark::kMicrosecond);

constexpr PixelSize GamePicture{1080, 1920};

// The first byte of a pixel varies with its index and the fourth stays 255. As 251 does not divide
// the widths used, rows start at different values: with a width of 540 the second row begins at
// 38.
std::shared_ptr<const Texture> MakeOpaqueTexture(int width, int height, std::uint8_t shade) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, shade);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = static_cast<std::uint8_t>((i / 4) % 251);
    pixels[i + 3] = 255;
  }
  return std::make_shared<const Texture>("bench", width, height, std::move(pixels));
}

// What the game screen draws while notes are swiped, in kind and area.
struct GameScreen {
  // Half the picture's size in both directions, so drawing it full screen also measures scaling by
  // two.
  std::shared_ptr<const Texture> background = MakeOpaqueTexture(540, 960, 60);
  std::shared_ptr<const Texture> note = MakeOpaqueTexture(400, 180, 120);
  std::shared_ptr<const Texture> panel = MakeTexture(256, 256, 200);
  std::shared_ptr<const Texture> glyphs = MakeTexture(512, 512, 255);
  DrawList list;

  void Fill(int frame) {
    list.Clear();
    list.AddRect({0, 0, GamePicture.width, GamePicture.height}, background, Color::White());
    // The note stack: ten notes, the top one tilted and moving.
    for (int i = 0; i < 10; ++i) {
      // Only the top note depends on the frame. At frame 15 it is turned by 0.3 radians and
      // shifted 90 pixels right; at frame 30 it is back at the start. The nine below keep fixed
      // angles from 0 to 0.08.
      const float angle = i == 9 ? 0.02f * static_cast<float>(frame % 30) : 0.01f * static_cast<float>(i);
      const float cx = 540.f + (i == 9 ? 6.f * static_cast<float>(frame % 30) : 0.f), cy = 1300.f - 4.f * i;
      // The cosine and sine are scaled by half the note's width, 400, and 0.45 of that gives half
      // its height, 180. At angle 0 the corners are 400 left and right of the centre and 180 above
      // and below, listed from the top left clockwise: an 800 x 360 note, twice its texture.
      const float c = std::cos(angle) * 400.f, s = std::sin(angle) * 400.f;
      DrawQuad quad;
      quad.corners = {Vector2{cx - c + s * 0.45f, cy - s - c * 0.45f}, Vector2{cx + c + s * 0.45f, cy + s - c * 0.45f},
                      Vector2{cx + c - s * 0.45f, cy + s + c * 0.45f}, Vector2{cx - c - s * 0.45f, cy - s + c * 0.45f}};
      quad.texture = note;
      list.Add(quad);
    }
    // A top bar, balance boxes and buttons.
    list.AddRect({0, 0, 1080, 220}, panel, Color{0.2f, 0.5f, 0.3f, 1.f});
    for (int i = 0; i < 6; ++i) list.AddRect({40 + 170 * i, 240, 150, 150}, panel, Color::White());
    // A dimmed half-screen panel with three cards.
    list.AddRect({0, 0, 1080, 1920}, nullptr, Color{0.f, 0.f, 0.f, 0.3f});
    list.AddRect({60, 500, 960, 700}, panel, Color::White());
    // The cards start at y 540, 750 and 960; the last ends at 1150, inside the panel, which ends
    // at 1200.
    for (int i = 0; i < 3; ++i) list.AddRect({100, 540 + 210 * i, 880, 190}, panel, Color{0.3f, 0.7f, 0.4f, 1.f});
    // Labels: 400 glyph quads of about 40 x 50 from one atlas.
    for (int i = 0; i < 400; ++i) {
      DrawQuad glyph;
      // The integer division puts 20 glyphs on a line. The last line starts at 120 + 19 * 85 =
      // 1735, so its glyphs end at 1785, still on the picture.
      const float x = 80.f + static_cast<float>((i * 43) % 900), y = 120.f + static_cast<float>((i / 20) * 85);
      glyph.corners = {Vector2{x, y}, Vector2{x + 40.f, y}, Vector2{x + 40.f, y + 50.f}, Vector2{x, y + 50.f}};
      // Cells of 40 x 50 texels in 12 columns and 10 rows take up 480 x 500 of the 512 x 512
      // atlas. Glyph 125 uses column 5 and row 0, as the rows wrap after 120 glyphs. Cells and
      // quads have the same size, so glyphs are not scaled.
      const float u = static_cast<float>(i % 12) * 40.f / 512.f, v = static_cast<float>((i / 12) % 10) * 50.f / 512.f;
      glyph.uvs = {Vector2{u, v}, Vector2{u + 40.f / 512.f, v}, Vector2{u + 40.f / 512.f, v + 50.f / 512.f},
                   Vector2{u, v + 50.f / 512.f}};
      glyph.color = Color{1.f, 0.95f, 0.8f, 1.f};
      glyph.texture = glyphs;
      list.Add(glyph);
    }
  }
};

void BM_GameScreen1080x1920(benchmark::State& state) {
  OffscreenBackend backend(GamePicture);
  GameScreen screen;
  screen.Fill(0);
  backend.BeginFrame(Color::Black());
  backend.Submit(screen.list);
  backend.EndFrame();
  const AllocationMark before;
  int frame = 0;
  for (auto _ : state) {
    // The warm-up drew frame 0, so timing starts at 1; the SDL variant steps through the same
    // frames.
    screen.Fill(++frame);
    backend.BeginFrame(Color::FromRgba8(20, 30, 40));
    backend.Submit(screen.list);
    backend.EndFrame();
  }
  RecordAllocations(state, before);
}
BENCHMARK(BM_GameScreen1080x1920)->Unit(benchmark::kMillisecond);

void BM_GameScreen1080x1920_SdlSoftware(benchmark::State& state) {
  SdlSoftwareFrame frame(GamePicture);
  GameScreen screen;
  screen.Fill(0);
  frame.Draw(screen.list);
  const AllocationMark before;
  int count = 0;
  for (auto _ : state) {
    screen.Fill(++count);
    frame.Draw(screen.list);
  }
  RecordAllocations(state, before);
}
BENCHMARK(BM_GameScreen1080x1920_SdlSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Comes first because a block SDL had taken from another allocator would later reach
  // CountedFree. This call is also why main is written out instead of using the library's macro.
  SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, CountedFree);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
