/*
 * Registers the redeem facade component in the registry passed in, or in the global one when none
 * is given.
 */
#include "reward/redeem/RewardRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "reward/redeem/RdmSdkManager.h"

void RegisterRewardComponents(Engine::ComponentRegistry& registry) {
  registry.Register<RdmSdkManager>("RdmSdkManager");
}

void RegisterRewardComponents() { RegisterRewardComponents(Engine::ComponentRegistry::Global()); }
