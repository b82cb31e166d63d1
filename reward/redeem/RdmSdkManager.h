// The game's one entry into the redeem module for rewards: whether the module is open, its popup
// decision for a currency and occasion, and the reward request that opens a popup or pays at
// once. Only these operations exist so far; the module's start-up (attribution, notifications,
// the entry strip) and the reward popups belong to the reward layer, so until that installs its
// popup opener with SetCollectPanelOpener the module is never started and stays closed. Refusals
// are results, never errors. Main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "reward/redeem/CurrencyName.h"
#include "reward/redeem/RdmEventName.h"
#include "sdk/redeem/CanShowResult.h"
#include "sdk/redeem/RdmStatus.h"

#include <functional>
#include <memory>
#include <string>

class RdmSdkManager {
 public:
  // Where the facade's answers come from: the redeem module (RdmApi) unless another source was
  // installed, e.g. a scripted one in tests of the reward paths.
  class Source {
   public:
    virtual ~Source() = default;
    virtual RdmNS::RdmStatus Status() const = 0;
    virtual RdmNS::CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& eventName) = 0;
  };
  // Installs a source (null: the redeem module again) and returns the previous one.
  static std::unique_ptr<Source> InstallSource(std::unique_ptr<Source> source);

  using CollectPanelOpener = std::function<void(CurrencyName, RdmEventName, const RdmNS::CanShowResult&,
                                                Qorvin::QorvinAction<> onHide)>;

  // True exactly when the redeem module's status is RDM_OPEN.
  static bool IsFxOpen();
  // The module's decision; a refusal (canShow false, with its reason) while it is not open.
  static RdmNS::CanShowResult GetCanShowResult(CurrencyName currency, RdmEventName eventName);
  // False when closed (nothing stored). Otherwise stores the hide callback, asks for a decision
  // and, when it may be shown, pays a nopop result at once or opens the popup. Returns canShow.
  static bool TryToShowRewardPanel(CurrencyName currency, RdmEventName eventName,
                                   Qorvin::QorvinAction<> onRewardPanelHide = {});
  // The reward layer's popup of a currency; the hide callback is to run once it has hidden.
  static void SetCollectPanelOpener(CollectPanelOpener opener);

 private:
  static Source& CurrentSource();
  static void ShowCollectPanel(CurrencyName currency, RdmEventName eventName, const RdmNS::CanShowResult& result);
  inline static Qorvin::QorvinAction<> _onRewardPanelHide;
  inline static CollectPanelOpener _collectPanelOpener;
};
