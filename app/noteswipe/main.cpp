// noteswipe: the game. See docs/scripting.md for the command line.
#include "app/runtime/CommandLine.h"
#include "app/runtime/GameApp.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSource.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataFolders.h"

#include <iostream>

int main(int argc, char** argv) {
  auto parsed = App::ParseCommandLine(argc, argv);
  if (auto* exit = std::get_if<App::CommandLineExit>(&parsed)) {
    (exit->status == 0 ? std::cout : std::cerr) << exit->message << '\n';
    return exit->status;
  }
  App::GameHooks hooks;
  hooks.start = [](const Engine::Settings& settings, App::StateDump&) {
    Engine::SceneManager::SetSceneSource(
        std::make_shared<Engine::FolderSceneSource>(Engine::DataFolders::ReadOnly() / "scenes"));
    Engine::SceneManager::LoadScene(settings.GetString("game.start_scene"));
  };
  return App::RunGame(std::get<App::RunOptions>(parsed), hooks);
}
