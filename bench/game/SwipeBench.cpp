// The swipe loop's cost on the real game scene: one accepted tap (press and release frames:
// event, pools, views, record) and one frame of auto swipe, each with the record saved as it is
// now (the file written at most once per frame) and as every save writing the file at once.
// Counters: heap allocations and file writes per swipe once the pools are warm.
#include "framework/events/ReferencePool.h"
#include "framework/core/FrameworkEntry.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/loop/GameMainRoot.h"
#include "game/core/loop/GameRegistration.h"
#include "game/events/CountDownOverEventArgs.h"
#include "game/events/PropCountDownOverEventArgs.h"
#include "game/views/GameViewRegistration.h"
#include "framework/assets/AssetManagerProvider.h"
#include "framework/assets/AssetsConfigs.h"
#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSource.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/json/JsonMapper.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolders.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsAutoCommit.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScript.h"
#include "platform/ui/UISystem.h"
#include "ui/panels/PanelRegistration.h"

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <filesystem>


namespace {

constexpr float Step = 1.f / 60.f;

// The game scene ready for swiping, with a record whose gift box and stage lie far ahead, so
// every tap in the run is a plain accepted swipe.
class BenchGame {
 public:
  explicit BenchGame(bool writeAtOnce)
      : _folder(Folder()), _store(_folder / Engine::PreferencesStore::FileName), _binding(_store),
        _autoCommit(world, _store) {
    Engine::RegisterUIComponents();
    Engine::RegisterEffectComponents();
    Nubo::RegisterPanelComponents();
    RegisterGameTypes();
    RegisterGameViewTypes();
    Engine::UISystem::Ensure();
    Qorvin::AssetsConfigs::LoadAssetMode = Qorvin::AssetLoadMode::AssetBundler;
    Qorvin::AssetsConfigs::Configure(Engine::DataFolders::ReadOnly().string(), "");
    world.SetAssetProvider(std::make_shared<Qorvin::AssetManagerProvider>());
    Engine::SceneManager::SetSceneSource(
        std::make_shared<Engine::FolderSceneSource>(Engine::DataFolders::ReadOnly() / "scenes"));
    PlayerInfo far;
    far.giftBoxLv = 100000;
    far.disNextLevelLv = 4000;
    far.disNextLevelAmount = 2000000000;
    Engine::AtomicFile::Write(_folder / DataManager::FileName, Engine::Json::ToJsonText(far));
    // The asset module resolves the start scene's pictures: the entry exists before it loads.
    Qorvin::FrameworkEntry::Instance();
    Engine::SceneManager::LoadScene("Start");
    for (int i = 0; i < 60 * 15 && !Playable(); ++i) world.RunFrame(Step);
    DataManager::Instance().SetWriteAtOnce(writeAtOnce);
  }
  ~BenchGame() {
    DataManager::Instance().SetWriteAtOnce(false);
    Engine::DataFolders::SetPersistent({});
  }

  bool Playable() const {
    GameMainRoot* root = GameMainRoot::Find();
    return root != nullptr && root->GameCanStart();
  }
  void Tap() {
    std::string error;
    Engine::UIScript::PointerAtTarget("RealMoney", false, error);
    world.RunFrame(Step);
    Engine::UIScript::PointerAtTarget("RealMoney", true, error);
    world.RunFrame(Step);
  }
  // Restarts the auto-swipe prop every 4 s, before its 5 s run ends, as the prop's end and a new
  // countdown's end would.
  void KeepAutoSwipeOn() {
    if (_autoFrames++ % 240 != 0) return;
    auto over = Qorvin::ReferencePool::Acquire<PropCountDownOverEventArgs>();
    over->Fill(CountDownOverType::AutoOver);
    GameManager::eventMgr->Throw(nullptr, std::move(over));
    auto start = Qorvin::ReferencePool::Acquire<CountDownOverEventArgs>();
    start->Fill(CountDownOverType::AutoOver);
    GameManager::eventMgr->Throw(nullptr, std::move(start));
  }

 private:
  static std::filesystem::path Folder() {
    auto folder = std::filesystem::temp_directory_path() / "noteswipe-swipe-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::DataFolders::SetPersistent(folder);
    Engine::DataFolders::SetReadOnly(std::filesystem::path(NOTESWIPE_BINARY_DIR) / "data");
    return folder;
  }

  std::filesystem::path _folder;
  std::uint64_t _autoFrames = 0;

 public:
  Engine::World world{Engine::WorldSettings{}};

 private:
  Engine::PreferencesStore _store;
  Engine::Prefs::Binding _binding;
  Engine::PrefsAutoCommit _autoCommit;
};

// The steady-state target is no heap allocation at all: the verdict goes into the run's label.
void AllocationTarget(benchmark::State& state, double perUnit) {
  state.SetLabel(perUnit == 0.0 ? "allocation target 0: ok" : "allocation target 0: FAIL");
}

void Report(benchmark::State& state, std::uint64_t swipes, std::uint64_t allocs, std::uint64_t writes) {
  const double n = swipes == 0 ? 1.0 : static_cast<double>(swipes);
  state.counters["swipes"] = static_cast<double>(swipes);
  state.counters["allocs_per_swipe"] = static_cast<double>(allocs) / n;
  state.counters["file_writes_per_swipe"] = static_cast<double>(writes) / n;
  // Saving at once is the contrast, not a configuration held to the target.
  if (state.range(0) == 0) AllocationTarget(state, static_cast<double>(allocs) / n);
}

int MoneySum() { return DataManager::Instance().playerInfo.moneySum; }

void BM_AcceptedTap(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  BenchGame game(state.range(0) != 0);
  if (!game.Playable()) {
    state.SkipWithError("the game scene did not become playable");
    return;
  }
  for (int i = 0; i < 200; ++i) game.Tap();  // warm the pools (notes live 0.5 s, waves 2 s)
  const int moneyBefore = MoneySum();
  const std::uint64_t writesBefore = DataManager::Instance().FileWrites();
  const std::uint64_t allocsBefore = Bench::AllocationCount();
  std::uint64_t taps = 0;
  for (auto _ : state) {
    game.Tap();
    ++taps;
  }
  const std::uint64_t allocs = Bench::AllocationCount() - allocsBefore;
  const std::uint64_t writes = DataManager::Instance().FileWrites() - writesBefore;
  if (MoneySum() <= moneyBefore && state.iterations() > 0) state.SkipWithError("taps did not swipe");
  Report(state, taps, allocs, writes);
  Engine::Log::SetStderr(true);
}
BENCHMARK(BM_AcceptedTap)->ArgName("write_at_once")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The record's file write alone (the share of a swipe that is the save).
void BM_RecordWrite(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  BenchGame game(false);
  DataManager& data = DataManager::Instance();
  PlayerInfo info = data.playerInfo;
  const std::uint64_t allocsBefore = Bench::AllocationCount();
  std::uint64_t writes = 0;
  for (auto _ : state) {
    ++info.moneySum;
    data.SavePlayerInfo(info);
    data.Flush();
    ++writes;
  }
  state.counters["allocs_per_write"] =
      static_cast<double>(Bench::AllocationCount() - allocsBefore) / static_cast<double>(writes == 0 ? 1 : writes);
  Engine::Log::SetStderr(true);
}
BENCHMARK(BM_RecordWrite)->Unit(benchmark::kMicrosecond);

// The baseline: a frame of the same scene with no input and no prop running.
void BM_IdleFrame(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  BenchGame game(false);
  if (!game.Playable()) {
    state.SkipWithError("the game scene did not become playable");
    return;
  }
  for (int i = 0; i < 120; ++i) game.world.RunFrame(Step);
  const std::uint64_t allocsBefore = Bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    game.world.RunFrame(Step);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(Bench::AllocationCount() - allocsBefore) / static_cast<double>(frames);
  AllocationTarget(state, state.counters["allocs_per_frame"]);
  Engine::Log::SetStderr(true);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_AutoSwipeFrame(benchmark::State& state) {
  Engine::Log::SetStderr(false);
  BenchGame game(state.range(0) != 0);
  if (!game.Playable()) {
    state.SkipWithError("the game scene did not become playable");
    return;
  }
  for (int i = 0; i < 300; ++i) {
    game.KeepAutoSwipeOn();
    game.world.RunFrame(Step);
  }
  const int moneyBefore = MoneySum();
  const std::uint64_t writesBefore = DataManager::Instance().FileWrites();
  const std::uint64_t allocsBefore = Bench::AllocationCount();
  for (auto _ : state) {
    game.KeepAutoSwipeOn();
    game.world.RunFrame(Step);
  }
  const std::uint64_t allocs = Bench::AllocationCount() - allocsBefore;
  const std::uint64_t writes = DataManager::Instance().FileWrites() - writesBefore;
  const auto swipes = static_cast<std::uint64_t>(MoneySum() - moneyBefore);  // level 1: one per swipe
  if (swipes == 0 && state.iterations() > 60) state.SkipWithError("auto swipe made no swipe");
  Report(state, swipes, allocs, writes);
  Engine::Log::SetStderr(true);
}
BENCHMARK(BM_AutoSwipeFrame)->ArgName("write_at_once")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
