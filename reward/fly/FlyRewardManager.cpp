/*
 * Counts the time between flyers in Update and asks the panel manager for the flyer when it is
 * due. One instance is registered in _instance, and the rest of the code reaches the reward
 * definitions through it.
 */
#include "reward/fly/FlyRewardManager.h"

#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "reward/fly/ChooseFourRewardPanel.h"
#include "reward/fly/RdmFlyPanel.h"
#include "reward/popups/RdmCollectRewardPanel.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RdmSdkManager.h"
#include "ui/panels/UIManager.h"

FlyRewardManager* FlyRewardManager::Instance() { return _instance.Get(); }

void FlyRewardManager::Awake() {
  // A second component stays in the scene but is idle: Update returns at once for an instance that
  // isn't the registered one.
  if (_instance.Get() != nullptr && _instance.Get() != this) {
    Engine::Log::Warning("a second FlyRewardManager is ignored: the game scene holds one");
    return;
  }
  _instance = Engine::Handle<FlyRewardManager>(this);
}

void FlyRewardManager::OnDestroy() {
  // An ignored duplicate being destroyed must not unregister the real one.
  if (_instance.Get() == this) _instance = {};
}

bool FlyRewardManager::IsRewardScreenShowing() {
  if (RdmReusePanelManager::IsPanelShowing<RdmCollectRewardPanel>()) return true;
  const Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
  const Nubo::UIPanel* cards = panels != nullptr ? panels->FindPanel(Qorvin::Type::Of<ChooseFourRewardPanel>().FullName())
                                                 : nullptr;
  return cards != nullptr && cards->isShowIng;
}

void FlyRewardManager::Update() {
  // While the redeem module is closed the count stands still and later goes on from where it was;
  // a reward screen, in contrast, sets it to 0.
  if (_instance.Get() != this || !RdmSdkManager::IsFxOpen()) return;
  if (IsRewardScreenShowing()) {
    showFlyTimer = 0.f;
    return;
  }
  showFlyTimer += Engine::Time::DeltaTime();
  if (showFlyTimer < ShowFlyAfterSeconds) return;
  showFlyTimer = 0.f;
  ShowFlyPanel();
}

void FlyRewardManager::ShowFlyPanel() {
  Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
  Nubo::UIPanel* flyer = panels != nullptr ? panels->FindPanel(Qorvin::Type::Of<RdmFlyPanel>().FullName()) : nullptr;
  if (flyer == nullptr) {
    Engine::Log::Error("FlyRewardManager: no RdmFlyPanel under the panel manager, so nothing flies");
    return;
  }
  flyer->Show({});
}
