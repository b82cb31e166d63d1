// The real game scene in-process for the game benchmarks: a fresh persistent folder under the
// temporary folder with the built data read-only, the preferences store bound and committed by
// the world, the game's types registered, and the start scene run until the game screen takes
// taps. The player record's gift box and stage lie far ahead, so every swipe is a plain one.
// Single-threaded; one at a time per process, as the data folders and the UI system are global.
#pragma once

#include "bench/support/ScratchFolder.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackend.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsAutoCommit.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class GameBenchWorld {
 public:
  static constexpr float Step = 1.f / 60.f;

  // `folderName` names the persistent folder under the temporary folder (with the process id, so
  // two benchmark processes never share one); it is removed when the world ends. With a
  // `backend`, it is attached before the scene loads, so every layout is made for its screen, and
  // the loading frames run undrawn.
  explicit GameBenchWorld(const std::string& folderName, std::shared_ptr<Engine::RenderBackend> backend = nullptr);
  ~GameBenchWorld();
  GameBenchWorld(const GameBenchWorld&) = delete;
  GameBenchWorld& operator=(const GameBenchWorld&) = delete;

  bool Playable() const;
  // The game's frame without drawing: the Render phase only lays out while no backend is attached.
  void RunUndrawnFrame();
  // Restarts the auto-swipe prop every 4 s (240 calls), before its 5 s run ends, as the prop's
  // end and a new countdown's end would; call it once a frame.
  void KeepAutoSwipeOn();

 private:
  static std::filesystem::path UseFolder(const Bench::ScratchFolder& folder);

  // Removed after every other member (the store and the world write into it as they end).
  Bench::ScratchFolder _scratch;
  std::filesystem::path _folder;
  std::uint64_t _autoFrames = 0;

 public:
  Engine::World world{Engine::WorldSettings{}};

 private:
  Engine::PreferencesStore _store;
  Engine::Prefs::Binding _binding;
  Engine::PrefsAutoCommit _autoCommit;
  std::shared_ptr<Engine::RenderBackend> _backend;
};
