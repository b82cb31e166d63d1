/*
 * Forwards scene requests to the current world, which is looked up on every call, so nothing is
 * cached here from one world to the next. Loading, subscribing and setting the source go through
 * SceneWorldFor, which logs when no world exists; the two queries answer with a default and log
 * nothing.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/SceneSource.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {
World* SceneWorldFor(const char* operation) {
  World* world = World::TryCurrent();
  if (world == nullptr) Log::Error(std::string(operation) + ": no world exists; ignored");
  return world;
}
}  // namespace

void SceneManager::LoadScene(std::string name) {
  if (World* world = SceneWorldFor("SceneManager::LoadScene")) world->LoadScene(std::move(name));
}

// Without a world the result has id 0, while a world's starting scene takes id 1.
Scene SceneManager::ActiveScene() {
  const World* world = World::TryCurrent();
  return world != nullptr ? world->ActiveScene() : Scene{};
}

bool SceneManager::IsLoading() {
  const World* world = World::TryCurrent();
  return world != nullptr && world->IsSceneLoadPending();
}

Connection SceneManager::OnSceneLoaded(std::function<void(const Scene&)> callback) {
  World* world = SceneWorldFor("SceneManager::OnSceneLoaded");
  return world != nullptr ? world->OnSceneLoaded(std::move(callback)) : Connection{};
}

void SceneManager::SetSceneSource(std::shared_ptr<SceneSource> source) {
  if (World* world = SceneWorldFor("SceneManager::SetSceneSource")) world->SetSceneSource(std::move(source));
}

}  // namespace Engine
