#include "reward/setup/RewardRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "reward/cards/CardRegistration.h"
#include "reward/currency/CurrencyRegistration.h"
#include "reward/daily/DailyRegistration.h"
#include "reward/fly/FlyRegistration.h"
#include "reward/popups/PopupRegistration.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prize/PrizeRegistration.h"
#include "reward/redeem/RedeemRegistration.h"
#include "reward/redeemed/RedeemedRegistration.h"
#include "reward/submit/SubmitRegistration.h"
#include "reward/taskcenter/TaskCenterRegistration.h"
#include "reward/tasks/TaskRegistration.h"
#include "reward/time/TimeRegistration.h"
#include "reward/wallet/RdmEntryCenterPanel.h"
#include "reward/wallet/WalletRegistration.h"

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
  // The entry strip sits below the prize layer; it learns the prize center's mode from here.
  RdmEntryCenterPanel::SetPrizeModeSource([] {
    const PrizeCenterManager* prizes = PrizeCenterManager::Instance();
    return prizes != nullptr ? prizes->prizeMode : PrizeCenterManager::PuzzlePrizeMode;
  });
}

void RegisterRewardComponents() { RegisterRewardComponents(Engine::ComponentRegistry::Global()); }
