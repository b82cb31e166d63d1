// Static access to the current world's scenes: single-mode loads by name and the scene-loaded
// notification. With no world, calls are logged and ignored. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Signal.h"
#include "platform/engine/World.h"

namespace Engine {

class SceneManager {
 public:
  // Replaces every object not kept across loads at the end of this frame. A scene that cannot
  // be read or parsed is not loaded: the error is logged and the current scene stays.
  static void LoadScene(std::string name);
  static Scene ActiveScene();
  static bool IsLoading();
  // Runs after the new scene's Awake/OnEnable and before its first frame.
  [[nodiscard]] static Connection OnSceneLoaded(std::function<void(const Scene&)> callback);
  static void SetSceneSource(std::shared_ptr<SceneSource> source);
};

}  // namespace Engine
