// The framework module that drives SceneBehaviourExtend components. Its registry is shared by the
// process (static): components register while enabled; a pass walks the list by index, so a
// component removed during a pass lets the last one take its place unvisited. The list is sorted
// by callLevel at every Add (not stable). Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/core/ManagerBase.h"

namespace Qorvin {

class SceneBehaviourExtend;

class SceneBehaviourManager : public ManagerBase {
 public:
  // Creates the module through the framework entry the first time a component registers.
  static void Add(SceneBehaviourExtend* ex);
  static void Remove(SceneBehaviourExtend* ex);
  static int Compare(const SceneBehaviourExtend* m1, const SceneBehaviourExtend* m2);

  static void OnUpdate(float deltaTime);
  static void OnFixedUpdate(float deltaTime);
  static void OnLateUpdate();

  static std::size_t Count() { return mlist.size(); }
  static bool IsInit() { return _isInit; }

  void InitModule() override;
  void UpdateModule(float elapseSeconds, float realElapseSeconds) override;
  void FixedUpdateModule(float elapseSeconds, float realElapseSeconds) override;
  void ShutDownModule() override;

 private:
  // Non-owning: a component removes itself when it is disabled, which the engine also does before
  // it destroys one.
  inline static std::vector<SceneBehaviourExtend*> mlist;
  inline static bool _isInit = false;
};

}  // namespace Qorvin
