/*
 * Gathers the registration of the reward layer's parts into one call. Each part registers its own
 * types in the registry handed down, so this code knows the parts but none of their classes. The
 * overload without arguments does the same on the global registry.
 */
#include "reward/setup/RewardRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "reward/cards/CardRegistration.h"
#include "reward/currency/CurrencyRegistration.h"
#include "reward/daily/DailyRegistration.h"
#include "reward/fly/FlyRegistration.h"
#include "reward/popups/PopupRegistration.h"
#include "reward/prize/PrizeRegistration.h"
#include "reward/prizescreens/PrizeScreensRegistration.h"
#include "reward/redeem/RedeemRegistration.h"
#include "reward/redeemed/RedeemedRegistration.h"
#include "reward/submit/SubmitRegistration.h"
#include "reward/taskcenter/TaskCenterRegistration.h"
#include "reward/tasks/TaskRegistration.h"
#include "reward/time/TimeRegistration.h"
#include "reward/wallet/WalletRegistration.h"

// A new part of the layer needs its call added here, or scenes cannot find its types through this
// entry point. The redeem facade's call covers the reusable panel manager and its mark as well.
void RegisterRewardComponents(Engine::ComponentRegistry& registry) {
  RegisterCurrencyComponents(registry);
  RegisterRedeemFacadeComponents(registry);
  RegisterTimeComponents(registry);
  RegisterTaskComponents(registry);
  RegisterCardComponents(registry);
  RegisterPopupComponents(registry);
  RegisterSubmitComponents(registry);
  RegisterTaskCenterComponents(registry);
  RegisterRedeemedComponents(registry);
  RegisterFlyComponents(registry);
  RegisterPrizeComponents(registry);
  RegisterDailyComponents(registry);
  RegisterWalletComponents(registry);
  RegisterPrizeScreenComponents(registry);  // also hands the entry strip the prize center's mode
}

void RegisterRewardComponents() { RegisterRewardComponents(Engine::ComponentRegistry::Global()); }
