/*
 * Brings the game up to a playable screen and then steps it for a benchmark. The constructor
 * points the global folders at their places, registers the component types, sets up the asset and
 * scene sources, writes a player record and only then loads the start scene. It steps undrawn
 * frames until the game can start or a limit is reached, so callers must check `Playable()` before
 * measuring. The destructor clears the persistent folder and detaches the backend.
 */
#include "GameBenchWorld.h"

#include "framework/assets/AssetManagerProvider.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/events/ReferencePool.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/loop/GameMainRoot.h"
#include "game/core/loop/GameRegistration.h"
#include "game/events/CountDownOverEventArgs.h"
#include "game/events/PropCountDownOverEventArgs.h"
#include "game/views/GameViewRegistration.h"
#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSource.h"
#include "platform/json/JsonMapper.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolders.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UISystem.h"
#include "ui/panels/PanelRegistration.h"


// `UseFolder` runs while `_folder` is initialised, which by declaration order comes before the
// world and the store, so the global folders are set when those are built.
GameBenchWorld::GameBenchWorld(const std::string& folderName, std::shared_ptr<Engine::RenderBackend> backend)
    : _scratch(folderName), _folder(UseFolder(_scratch)), _store(_folder / Engine::PreferencesStore::FileName),
      _binding(_store), _autoCommit(world, _store), _backend(std::move(backend)) {
  Engine::RegisterUIComponents();
  Engine::RegisterEffectComponents();
  Nubo::RegisterPanelComponents();
  RegisterGameTypes();
  RegisterGameViewTypes();
  Engine::UISystem::Ensure().AttachBackend(_backend);
  Qorvin::AssetsConfigs::LoadAssetMode = Qorvin::AssetLoadMode::AssetBundler;
  Qorvin::AssetsConfigs::Configure(Engine::DataFolders::ReadOnly().string(), "");
  world.SetAssetProvider(std::make_shared<Qorvin::AssetManagerProvider>());
  Engine::SceneManager::SetSceneSource(
      std::make_shared<Engine::FolderSceneSource>(Engine::DataFolders::ReadOnly() / "scenes"));
  // The record has to be on disk before the scene that plays from it loads.
  PlayerInfo far;
  far.giftBoxLv = 100000;
  far.disNextLevelLv = 4000;
  far.disNextLevelAmount = 2000000000;
  Engine::AtomicFile::Write(_folder / DataManager::FileName, Engine::Json::ToJsonText(far));
  // The asset module resolves the start scene's pictures: the entry exists before it loads.
  Qorvin::FrameworkEntry::Instance();
  Engine::SceneManager::LoadScene("Start");
  // At most 900 frames, 15 s of game time; running out raises no error.
  for (int i = 0; i < 60 * 15 && !Playable(); ++i) RunUndrawnFrame();
}

GameBenchWorld::~GameBenchWorld() {
  DataManager::Instance().SetWriteAtOnce(false);
  if (_backend) Engine::UISystem::Ensure().AttachBackend(nullptr);
  Engine::DataFolders::SetPersistent({});
}

// No root in the scene yet counts as not playable.
bool GameBenchWorld::Playable() const {
  const GameMainRoot* root = GameMainRoot::Find();
  return root != nullptr && root->GameCanStart();
}

// With a backend, detaches it for this one frame and attaches it again, so the next frame run
// directly on `world` draws.
void GameBenchWorld::RunUndrawnFrame() {
  if (!_backend) {
    world.RunFrame(Step);
    return;
  }
  Engine::UISystem& ui = Engine::UISystem::Ensure();
  ui.AttachBackend(nullptr);
  world.RunFrame(Step);
  ui.AttachBackend(_backend);
}

// The counter is tested before it is raised, so the first call throws the events at once, then the
// 241st and the 481st do.
void GameBenchWorld::KeepAutoSwipeOn() {
  if (_autoFrames++ % 240 != 0) return;
  auto over = Qorvin::ReferencePool::Acquire<PropCountDownOverEventArgs>();
  over->Fill(CountDownOverType::AutoOver);
  GameManager::eventMgr->Throw(nullptr, std::move(over));
  auto start = Qorvin::ReferencePool::Acquire<CountDownOverEventArgs>();
  start->Fill(CountDownOverType::AutoOver);
  GameManager::eventMgr->Throw(nullptr, std::move(start));
}

// Sets both global folders as a side effect of returning the path; static, because it runs before
// the other members exist.
std::filesystem::path GameBenchWorld::UseFolder(const Bench::ScratchFolder& folder) {
  Engine::DataFolders::SetPersistent(folder.Path());
  Engine::DataFolders::SetReadOnly(std::filesystem::path(NOTESWIPE_BINARY_DIR) / "data");
  return folder.Path();
}
