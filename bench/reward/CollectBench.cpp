// The collect animation's frame cost on the scene the game is told to hold (the templates of the
// built data, the real redeem module component and preferences store): a frame with no coins; a
// frame with forty coins in flight; one with forty in flight in which an amount is only credited
// (the store write and commit every collect makes); and one with forty in flight in which a
// collect starts on a warm pool (credit, twenty coins, their first step). All are measured in
// the same world and process, interleaved, and reported per frame with their ratios. Counters:
// heap allocations per frame (a replaced operator new counts them).
#include "framework/assets/AssetManagerProvider.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSource.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolders.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsAutoCommit.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UISystem.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/currency/CurrencyRegistration.h"
#include "sdk/redeem/RdmRegistration.h"
#include "tests/reward/currency/FragmentScene.h"

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ScratchFolder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

constexpr float Step = 1.f / 60.f;

RdmNS::CanShowResult Reward(CurrencyName currency) {
  return RdmNS::CanShowResult::Success(std::string(ToName(currency)), true, RdmNS::PickCondition::direct,
                                       RdmNS::CoinRuleType::Unknow, 0.6f);
}

class BenchScene {
 public:
  BenchScene() : _scratch("noteswipe-collect-bench"), _folder(UseFolder(_scratch)), _store(_folder / Engine::PreferencesStore::FileName), _binding(_store),
                 _autoCommit(world, _store) {
    Engine::RegisterUIComponents();
    RegisterCurrencyComponents(Engine::ComponentRegistry::Global());
    RdmNS::RegisterRdmComponents();
    CurrencyManager::ResetForNewRun();
    Engine::UISystem::Ensure();
    Qorvin::AssetsConfigs::LoadAssetMode = Qorvin::AssetLoadMode::AssetBundler;
    Qorvin::AssetsConfigs::Configure(Engine::DataFolders::ReadOnly().string(), "");
    world.SetAssetProvider(std::make_shared<Qorvin::AssetManagerProvider>());
    Qorvin::FrameworkEntry::Instance();
    auto source = std::make_shared<Engine::InMemorySceneSource>();
    source->Add("CollectBench", CurrencyTests::FragmentSceneJson());
    Engine::SceneManager::SetSceneSource(source);
    Engine::SceneManager::LoadScene("CollectBench");
    world.RunFrame(Step);
    world.RunFrame(Step);
  }
  ~BenchScene() {
    CurrencyManager::ResetForNewRun();
    Engine::DataFolders::SetPersistent({});
  }

  bool Ready() const { return CurrencyCollectManager::Instance() != nullptr && CurrencyManager::Instance() != nullptr; }
  static void Collect(CurrencyName currency) { CurrencyCollectManager::GetRdmCurrencyWithTween(currency, Reward(currency)); }
  void RunUntilIdle() {
    for (int i = 0; i < 120 && Coins().FlyingCoinCount() + Landing() > 0; ++i) world.RunFrame(Step);
  }
  static RdmCurrencyCollectTweenPanel& Coins() { return *CurrencyCollectManager::Instance()->rdmCurrencyCollectTweenPanel; }

 private:
  static int Landing() {
    int landing = 0;
    for (const CollectTweenUI* coin : Engine::GameObject::Find("PanelCanvas/RdmCurrencyCollectTweenPanel/Coins")
                                          ->GetComponentsInChildren<CollectTweenUI>(true)) {
      landing += coin->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    return landing;
  }
  static std::filesystem::path UseFolder(const Bench::ScratchFolder& folder) {
    Engine::DataFolders::SetPersistent(folder.Path());
    Engine::DataFolders::SetReadOnly(std::filesystem::path(NOTESWIPE_BINARY_DIR) / "data");
    return folder.Path();
  }

  // Removed after every other member (the store and the world write into it as they end).
  Bench::ScratchFolder _scratch;
  std::filesystem::path _folder;

 public:
  Engine::World world{Engine::WorldSettings{}};

 private:
  Engine::PreferencesStore _store;
  Engine::Prefs::Binding _binding;
  Engine::PrefsAutoCommit _autoCommit;
};

struct Measured {
  double seconds = 0;
  std::uint64_t allocations = 0;
  std::uint64_t frames = 0;

  template <class F>
  void Frame(F&& work) {
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    work();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations += Bench::AllocationCount() - allocationsBefore;
    ++frames;
  }
  double PerFrame() const { return seconds / static_cast<double>(frames == 0 ? 1 : frames); }
  double AllocationsPerFrame() const {
    return static_cast<double>(allocations) / static_cast<double>(frames == 0 ? 1 : frames);
  }
};

// One iteration: a frame with no coins; two collects (forty coins) and their first frame; a
// frame of those forty in flight; one in which an amount is only credited (the store's write
// and commit that every collect makes); one in which a third collect starts; then frames until
// every coin is idle again. The timed figure of the iteration is the third collect's frame.
void BM_CollectFrame(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  BenchScene scene;
  if (!scene.Ready()) {
    state.SkipWithError("the currency scene did not load");
    return;
  }
  // Warm the pool to the sixty coins an iteration uses.
  BenchScene::Collect(CurrencyName::USD);
  BenchScene::Collect(CurrencyName::Amazon);
  BenchScene::Collect(CurrencyName::GIFT);
  scene.RunUntilIdle();
  const std::size_t warmPool = BenchScene::Coins().CoinPoolSize();

  Measured idle, flight, credit, collect;
  const auto frame = [&scene] { scene.world.RunFrame(Step); };
  for (auto _ : state) {
    idle.Frame(frame);
    BenchScene::Collect(CurrencyName::USD);
    BenchScene::Collect(CurrencyName::Amazon);
    scene.world.RunFrame(Step);
    flight.Frame(frame);
    credit.Frame([&scene] {
      CurrencyManager::AddTrueCurrency(Reward(CurrencyName::GIFT));
      scene.world.RunFrame(Step);
    });
    const double before = collect.seconds;
    collect.Frame([&scene] {
      BenchScene::Collect(CurrencyName::GIFT);
      scene.world.RunFrame(Step);
    });
    state.SetIterationTime(collect.seconds - before);
    scene.RunUntilIdle();
  }
  if (BenchScene::Coins().CoinPoolSize() != warmPool) state.SkipWithError("the warm pool grew");
  state.counters["idle_frame_us"] = idle.PerFrame() * 1e6;
  state.counters["flight_frame_us"] = flight.PerFrame() * 1e6;
  state.counters["collect_frame_us"] = collect.PerFrame() * 1e6;
  state.counters["flight_vs_idle"] = flight.PerFrame() / idle.PerFrame();
  state.counters["collect_vs_idle"] = collect.PerFrame() / idle.PerFrame();
  state.counters["credit_frame_us"] = credit.PerFrame() * 1e6;
  state.counters["collect_vs_credit"] = collect.PerFrame() / credit.PerFrame();
  state.counters["allocs_credit_frame"] = credit.AllocationsPerFrame();
  state.counters["allocs_idle_frame"] = idle.AllocationsPerFrame();
  state.counters["allocs_flight_frame"] = flight.AllocationsPerFrame();
  state.counters["allocs_collect_frame"] = collect.AllocationsPerFrame();
  Engine::Log::SetStderr(true);
}
BENCHMARK(BM_CollectFrame)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
