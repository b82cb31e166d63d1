#include "reward/setup/RewardRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "reward/cards/CardRegistration.h"
#include "reward/currency/CurrencyRegistration.h"
#include "reward/popups/PopupRegistration.h"
#include "reward/redeem/RedeemRegistration.h"
#include "reward/tasks/TaskRegistration.h"
#include "reward/time/TimeRegistration.h"

void RegisterRewardComponents(Engine::ComponentRegistry& registry) {
  RegisterCurrencyComponents(registry);
  RegisterRedeemFacadeComponents(registry);
  RegisterTimeComponents(registry);
  RegisterTaskComponents(registry);
  RegisterCardComponents(registry);
  RegisterPopupComponents(registry);
}

void RegisterRewardComponents() { RegisterRewardComponents(Engine::ComponentRegistry::Global()); }
