/*
 * Keeps a static list of components and walks it in each pass. The per-frame and physics calls
 * arrive on the module object, which forwards the scaled or fixed step to the static loops and
 * drops the unscaled time. Add sets the module up through the framework entry when the init flag
 * is down.
 */
#include "framework/core/SceneBehaviourManager.h"

#include <algorithm>

#include "framework/core/FrameworkEntry.h"
#include "framework/core/SceneBehaviourExtend.h"

namespace Qorvin {

void SceneBehaviourManager::Add(SceneBehaviourExtend* ex) {
  if (!_isInit) FrameworkEntry::Instance().GetManager<SceneBehaviourManager>();
  // A second Add of the same component is ignored, so no component is called twice in one pass.
  if (std::find(mlist.begin(), mlist.end(), ex) != mlist.end()) return;
  mlist.push_back(ex);
  std::sort(mlist.begin(), mlist.end(),
            [](const SceneBehaviourExtend* a, const SceneBehaviourExtend* b) { return Compare(a, b) < 0; });
}

void SceneBehaviourManager::Remove(SceneBehaviourExtend* ex) {
  const auto found = std::find(mlist.begin(), mlist.end(), ex);
  // Also covers a component disabled after ShutDownModule has emptied the list.
  if (found == mlist.end()) return;
  *found = mlist.back();
  mlist.pop_back();
}

int SceneBehaviourManager::Compare(const SceneBehaviourExtend* m1, const SceneBehaviourExtend* m2) {
  if (m1->callLevel > m2->callLevel) return 1;
  if (m1->callLevel < m2->callLevel) return -1;
  return 0;
}

void SceneBehaviourManager::OnUpdate(float deltaTime) {
  // Indexing with a fresh size check stays valid when a callback adds or removes components; an
  // iterator could dangle.
  for (std::size_t i = 0; i < mlist.size(); ++i) mlist[i]->UpdateEx(deltaTime);
}

void SceneBehaviourManager::OnFixedUpdate(float deltaTime) {
  for (std::size_t i = 0; i < mlist.size(); ++i) mlist[i]->FixedUpdateEx(deltaTime);
}

void SceneBehaviourManager::OnLateUpdate() {
  for (std::size_t i = 0; i < mlist.size(); ++i) mlist[i]->LateUpdateEx();
}

void SceneBehaviourManager::InitModule() { _isInit = true; }

void SceneBehaviourManager::UpdateModule(float elapseSeconds, float realElapseSeconds) {
  (void)realElapseSeconds;
  OnUpdate(elapseSeconds);
}

void SceneBehaviourManager::FixedUpdateModule(float elapseSeconds, float realElapseSeconds) {
  (void)realElapseSeconds;
  OnFixedUpdate(elapseSeconds);
}

void SceneBehaviourManager::ShutDownModule() {
  mlist.clear();
  // The module dies with its entry; a later entry must be made to drive components again.
  _isInit = false;
}

}  // namespace Qorvin
