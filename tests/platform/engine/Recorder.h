// Test components that write each lifecycle call into a shared log, so tests can compare the
// whole call order at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace Engine::Testing {

inline std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

// Records "<label>.<Callback>"; label defaults to the object's name. Optional actions run inside
// a callback, to mutate the world while a pass is running.
class Recorder : public Component {
 public:
  explicit Recorder(std::string label_ = {}) : label(std::move(label_)) {}
  std::string label;
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onFixedUpdate, onEnable, onDisable, onDestroy;

 protected:
  void Awake() override { Record("Awake", onAwake); }
  void OnEnable() override { Record("OnEnable", onEnable); }
  void Start() override { Record("Start", onStart); }
  void FixedUpdate() override { Record("FixedUpdate", onFixedUpdate); }
  void Update() override { Record("Update", onUpdate); }
  void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
  void OnDisable() override { Record("OnDisable", onDisable); }
  void OnDestroy() override { Record("OnDestroy", onDestroy); }

 private:
  void Record(const char* callback, const std::function<void(Recorder&)>& action) {
    CallLog().push_back((label.empty() ? GetGameObject().Name() : label) + "." + callback);
    if (action) action(*this);
  }
};

// Records only the non-frame callbacks, so frame logs stay short.
class QuietRecorder : public Component {
 protected:
  void Awake() override { CallLog().push_back(GetGameObject().Name() + ".Awake"); }
  void OnEnable() override { CallLog().push_back(GetGameObject().Name() + ".OnEnable"); }
  void Start() override { CallLog().push_back(GetGameObject().Name() + ".Start"); }
  void OnDisable() override { CallLog().push_back(GetGameObject().Name() + ".OnDisable"); }
  void OnDestroy() override { CallLog().push_back(GetGameObject().Name() + ".OnDestroy"); }
};

// Takes the log and clears it.
inline std::vector<std::string> TakeLog() {
  std::vector<std::string> out = std::move(CallLog());
  CallLog().clear();
  return out;
}

}  // namespace Engine::Testing
