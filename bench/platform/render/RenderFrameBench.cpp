// One offscreen frame of 200 image quads and 50 text-sized quads, against clearing the picture
// alone, with heap allocations per frame: C++ ones counted by a replaced operator new, SDL's own
// by counting memory functions installed before SDL allocates anything.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/render/OffscreenBackend.h"

#include <SDL2/SDL.h>

namespace {
std::atomic<std::uint64_t> sdlAllocations{0};

void* CountedMalloc(std::size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void* CountedCalloc(std::size_t count, std::size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::calloc(count, size);
}
void* CountedRealloc(void* p, std::size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::realloc(p, size);
}
void CountedFree(void* p) { std::free(p); }
}  // namespace


namespace {

using namespace Engine;

std::shared_ptr<const Texture> MakeTexture(int width, int height, std::uint8_t shade) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, shade);
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = static_cast<std::uint8_t>((i / 4) % 256);
  return std::make_shared<const Texture>("bench", width, height, std::move(pixels));
}

constexpr PixelSize Picture{540, 960};

struct Scene {
  std::vector<std::shared_ptr<const Texture>> images;
  std::vector<std::shared_ptr<const Texture>> texts;
  DrawList list;

  Scene() {
    for (int i = 0; i < 8; ++i) images.push_back(MakeTexture(128, 128, static_cast<std::uint8_t>(30 * i)));
    for (int i = 0; i < 50; ++i) texts.push_back(MakeTexture(160, 32, 255));
  }

  void Fill() {
    list.Clear();
    for (int i = 0; i < 200; ++i) {
      const int x = (i * 37) % (Picture.width - 64);
      const int y = (i * 53) % (Picture.height - 64);
      list.AddRect({x, y, 64, 64}, images[static_cast<std::size_t>(i) % images.size()], Color{1.f, 1.f, 1.f, 0.9f});
    }
    for (int i = 0; i < 50; ++i) {
      const int y = (i * 19) % (Picture.height - 32);
      list.AddRect({20, y, 160, 32}, texts[static_cast<std::size_t>(i)], Color::White(), PixelRect{0, 0, 400, 960});
    }
  }
};

struct AllocationMark {
  std::uint64_t cpp = Bench::AllocationCount();
  std::uint64_t sdl = sdlAllocations.load();
};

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
    scene.Fill();
    backend.BeginFrame(Color::FromRgba8(20, 30, 40));
    backend.Submit(scene.list);
    backend.EndFrame();
  }
  RecordAllocations(state, before);
}
BENCHMARK(BM_Frame200Images50Texts)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, CountedFree);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
