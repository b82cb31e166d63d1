/*
 * Ties registration to the enabled state: enabling adds the component to the manager's list,
 * disabling takes it out.
 */
#include "framework/core/SceneBehaviourExtend.h"

#include "framework/core/SceneBehaviourManager.h"

namespace Qorvin {

void SceneBehaviourExtend::OnEnable() { SceneBehaviourManager::Add(this); }

void SceneBehaviourExtend::OnDisable() { SceneBehaviourManager::Remove(this); }

}  // namespace Qorvin
