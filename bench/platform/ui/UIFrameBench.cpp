// One offscreen UI frame of 200 images and 50 text labels against a frame of an empty canvas
// (and the UI's own share: filling the draw list alone), and a raycast through 500 graphics
// against one through a single graphic, in steady state, with C++ heap allocations per
// iteration (counted by a replaced operator new).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISystem.h"


namespace {

using namespace Engine;

// Builds a square RGBA picture with the same grey in all three colour channels.
std::shared_ptr<const Texture> MakeTexture(int size, std::uint8_t shade) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, shade);
  // Starts at the fourth byte and steps by a pixel, so alpha alone is overwritten and the picture
  // is opaque whatever the shade.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return std::make_shared<const Texture>("bench", size, size, std::move(pixels));
}

// A world with a camera and one canvas, which the benchmarks fill with as many images and texts as
// they need. The canvas pointer is only borrowed: this struct never deletes it.
struct BenchScene {
  World world;
  Canvas* canvas = nullptr;

  BenchScene() {
    UIScreen::SetSize(Vector2{540.f, 960.f});
    Camera& camera = GameObject::Create("UICamera").AddComponent<Camera>();
    GameObject& root = GameObject::Create("Canvas");
    canvas = &root.AddComponent<Canvas>();
    canvas->worldCamera = &camera;
    root.AddComponent<GraphicRaycaster>();
  }

  // Makes a child of the canvas with its rectangle already sized and placed; the caller then adds
  // the graphic to the returned object.
  GameObject& Add(const std::string& name, Vector2 at, Vector2 size) {
    GameObject& object = GameObject::Create(name, &canvas->GetGameObject());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
  }

  // Lays images out ten to a row, 100 apart across and 90 apart up, so the 90 x 80 rectangles
  // leave gaps. One texture is shared by all of them.
  void AddImages(int count) {
    const auto texture = MakeTexture(64, 200);
    for (int i = 0; i < count; ++i) {
      // Image 57, for example, is column 7 of row 5: x = 7 * 100 - 450 = 250, y = 5 * 90 - 850 =
      // -400.
      GameObject& object = Add("Image" + std::to_string(i), Vector2{static_cast<float>((i % 10) * 100 - 450), static_cast<float>((i / 10) * 90 - 850)},
                               Vector2{90.f, 80.f});
      Image& image = object.AddComponent<Image>();
      image.SetSprite(texture);
      // The remainder mixes the work: of 200 images, 50 are rotated, 50 are radially filled to 60%
      // and 100 stay plain.
      if (i % 4 == 1) object.SetLocalRotation(15.f);
      if (i % 4 == 2) {
        image.type = ImageType::Filled;
        image.fillMethod = FillMethod::Radial360;
        image.fillAmount = 0.6f;
      }
    }
  }

  void AddTexts(int count) {
    for (int i = 0; i < count; ++i) {
      GameObject& object = Add("Text" + std::to_string(i), Vector2{static_cast<float>((i % 5) * 200 - 400), static_cast<float>((i / 5) * 180 - 850)},
                               Vector2{190.f, 60.f});
      Text& text = object.AddComponent<Text>();
      // The tags put two styles in one label, and the number varies the digits: label 3 reads X111
      // in bold, then coins.
      text.SetText("<b>X" + std::to_string(i * 37) + "</b> coins");
      text.SetFontSize(28);
    }
  }
};

// Steps the given scene with a fixed 1/60 s per frame, whatever the real time taken. The scene
// must be populated beforehand, since nothing is added here.
void RunFrames(benchmark::State& state, BenchScene& scene) {
  auto backend = std::make_shared<OffscreenBackend>(PixelSize{540, 960});
  if (!backend->IsReady()) {
    state.SkipWithError(backend->Error().c_str());
    return;
  }
  UISystem::Get().AttachBackend(backend);
  for (int i = 0; i < 5; ++i) scene.world.RunFrame(1.f / 60.f);  // warm: text rasterised, textures uploaded
  // Read after the warm-up frames, so their allocations stay out of the count.
  const std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) scene.world.RunFrame(1.f / 60.f);
  // kAvgIterations divides the total by the iteration count, giving a per-frame figure.
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["quads"] = static_cast<double>(UISystem::Get().LastDrawList().Size());
}

// The baseline: the same frame loop and backend with no graphics on the canvas.
void BM_FrameEmptyCanvas(benchmark::State& state) {
  BenchScene scene;
  RunFrames(state, scene);
}
BENCHMARK(BM_FrameEmptyCanvas)->Unit(benchmark::kMicrosecond);

void BM_Frame200Images50Texts(benchmark::State& state) {
  BenchScene scene;
  scene.AddImages(200);
  scene.AddTexts(50);
  RunFrames(state, scene);
}
BENCHMARK(BM_Frame200Images50Texts)->Unit(benchmark::kMicrosecond);

// The UI's own share of a frame: walking, layout and filling the draw list, no drawing.
void BM_FillDrawList200Images50Texts(benchmark::State& state) {
  BenchScene scene;
  scene.AddImages(200);
  scene.AddTexts(50);
  DrawList list;
  // Fills the list a few times untimed, so first-use work is done before counting starts.
  for (int i = 0; i < 3; ++i) {
    list.Clear();
    UISystem::Get().FillDrawList(list);
  }
  const std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    // Emptied before each fill, so the quads counter below describes the last fill alone.
    list.Clear();
    UISystem::Get().FillDrawList(list);
    benchmark::DoNotOptimize(list.Quads().data());
  }
  state.counters["allocs/fill"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["quads"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_FillDrawList200Images50Texts)->Unit(benchmark::kMicrosecond);

// Casts the same point through a grid of the given number of images, after one frame has been run
// on the scene.
void RunRaycasts(benchmark::State& state, int graphics) {
  BenchScene scene;
  scene.AddImages(graphics);
  scene.world.RunFrame(1.f / 60.f);
  std::vector<RaycastResult> results;
  // Room for 64 hits is set aside before counting, and clearing a vector keeps its capacity, so
  // the result list itself allocates only beyond that.
  results.reserve(64);
  InputModule& module = InputModule::Current();
  const std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    results.clear();
    // The point is 25 right of and 200 below the centre of the 540 x 960 screen, doubled in canvas
    // units. In the 500-image grid that is where image 55 is placed: 5 * 100 - 450 = 50 and 5 * 90
    // - 850 = -400.
    module.RaycastAll(Vector2{295.f, 680.f}, results);  // canvas (50, -400): one image
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["allocs/raycast"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  // The list is cleared at the start of an iteration, not the end, so the last cast's hits are
  // still there to count.
  state.counters["hits"] = static_cast<double>(results.size());
}

void BM_RaycastOneGraphic(benchmark::State& state) { RunRaycasts(state, 1); }
BENCHMARK(BM_RaycastOneGraphic)->Unit(benchmark::kMicrosecond);

void BM_Raycast500Graphics(benchmark::State& state) { RunRaycasts(state, 500); }
BENCHMARK(BM_Raycast500Graphics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
