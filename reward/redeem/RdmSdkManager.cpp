#include "reward/redeem/RdmSdkManager.h"

#include "platform/log/Log.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "sdk/redeem/RdmApi.h"

#include <string>

namespace {

class ModuleSource final : public RdmSdkManager::Source {
 public:
  RdmNS::RdmStatus Status() const override { return RdmNS::RdmApi::GetRdmStatus(); }
  RdmNS::CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& eventName) override {
    return RdmNS::RdmApi::ShowCollectWithEvent(currency, eventName);
  }
};

std::unique_ptr<RdmSdkManager::Source>& SourceSlot() {
  static std::unique_ptr<RdmSdkManager::Source> source = std::make_unique<ModuleSource>();
  return source;
}

}  // namespace

std::unique_ptr<RdmSdkManager::Source> RdmSdkManager::InstallSource(std::unique_ptr<Source> source) {
  if (!source) source = std::make_unique<ModuleSource>();
  std::swap(SourceSlot(), source);
  return source;
}

RdmSdkManager::Source& RdmSdkManager::CurrentSource() { return *SourceSlot(); }

bool RdmSdkManager::IsFxOpen() { return CurrentSource().Status() == RdmNS::RdmStatus::RDM_OPEN; }

RdmNS::CanShowResult RdmSdkManager::GetCanShowResult(CurrencyName currency, RdmEventName eventName) {
  return CurrentSource().ShowCollectWithEvent(std::string(ToName(currency)), std::string(ToName(eventName)));
}

bool RdmSdkManager::TryToShowRewardPanel(CurrencyName currency, RdmEventName eventName,
                                         Qorvin::QorvinAction<> onRewardPanelHide) {
  if (!IsFxOpen()) return false;
  _onRewardPanelHide = std::move(onRewardPanelHide);
  const RdmNS::CanShowResult result = GetCanShowResult(currency, eventName);
  if (result.canShow) {
    if (result.pickCondition == RdmNS::PickCondition::nopop) {
      CurrencyCollectManager::GetRdmCurrencyWithTween(currency, result);
    } else {
      ShowCollectPanel(currency, eventName, result);
    }
  }
  return result.canShow;
}

void RdmSdkManager::SetCollectPanelOpener(CollectPanelOpener opener) { _collectPanelOpener = std::move(opener); }

void RdmSdkManager::ShowCollectPanel(CurrencyName currency, RdmEventName eventName,
                                     const RdmNS::CanShowResult& result) {
  if (!_collectPanelOpener) {
    Engine::Log::Warning("no reward popup for " + std::string(ToName(currency)) + " " +
                         std::string(ToName(eventName)) + ": the reward layer has not installed one");
    return;
  }
  _collectPanelOpener(currency, eventName, result, [] {
    if (_onRewardPanelHide) _onRewardPanelHide();
  });
}
