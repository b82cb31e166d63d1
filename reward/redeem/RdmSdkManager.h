// The game's one entry into the redeem module for rewards, a component of the game scene created
// once. Before its first frame it takes the install's attribution from the ads module (at once
// when the ads module knows it already, as after a scene reload) and starts the redeem module
// with the device facts and the attribution network as the channel. The rest: whether the
// module is open, its popup decision for a currency and occasion, the reward request that opens
// the currency's reward popup or pays at once, the reward videos of the reward screens (each
// finished one counts a watch-video task step), the cash-out items and the screen ratio the
// reward screens fit themselves to. Refusals are results, never errors; an empty item list
// where a value is needed, or a currency text naming no currency, throws. Main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "platform/engine/Component.h"
#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"
#include "sdk/redeem/CanShowResult.h"
#include "sdk/redeem/InitInfo.h"
#include "sdk/redeem/RdmConfig.h"
#include "sdk/redeem/RdmSdk.h"
#include "sdk/redeem/RdmStatus.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PlovexNS {
struct AttributionInfo;
}

class RdmSdkManager : public Engine::Component {
 public:
  // Where the facade's answers come from: the redeem module (RdmApi) unless another source was
  // installed, e.g. a scripted one in tests of the reward paths.
  class Source {
   public:
    virtual ~Source() = default;
    virtual void Init(const RdmNS::InitInfo& initInfo, RdmNS::OpenRdmSuccess success, RdmNS::OpenRdmFail fail) = 0;
    virtual RdmNS::RdmStatus Status() const = 0;
    virtual RdmNS::CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& eventName) = 0;
  };
  // Installs a source (null: the redeem module again) and returns the previous one.
  static std::unique_ptr<Source> InstallSource(std::unique_ptr<Source> source);

  // The reward popup's panel class; one instance per currency under the reusable panel manager.
  static constexpr std::string_view CollectPanelType = "RdmCollectRewardPanel";

  // The component while it lives, else null.
  static RdmSdkManager* Instance();
  // True exactly when the redeem module's status is RDM_OPEN.
  static bool IsFxOpen();
  static RdmNS::RdmStatus CurrentStatus();
  // Runs the action at every later open of the module (no replay of an earlier one).
  static void OnRdmOpen(Qorvin::QorvinAction<> onRdmOpenAction);
  // The module's decision; a refusal (canShow false, with its reason) while it is not open.
  static RdmNS::CanShowResult GetCanShowResult(CurrencyName currency, RdmEventName eventName);
  // False when closed (nothing stored). Otherwise stores the hide callback, asks for a decision
  // and, when it may be shown, pays a nopop result at once or opens the popup. Returns canShow.
  static bool TryToShowRewardPanel(CurrencyName currency, RdmEventName eventName,
                                   Qorvin::QorvinAction<> onRewardPanelHide = {});
  // Plays a rewarded video for a reward screen. onAdFinish runs only when a video ends with the
  // reward granted (then one watch-video step is counted); with no video nothing runs at all.
  static void TryToShowRewardVideo(RdmEventName eventName, Qorvin::QorvinAction<> onAdFinish);
  // Completion of a reward video: the stored callback, then one WatchVideo task step.
  void CollectAdFinish(bool isSuccess);
  // Opens the currency's reward popup with the event and the decision.
  void ShowCollectPanel(CurrencyName currencyName, RdmEventName eventName, const RdmNS::CanShowResult& result);
  // Pays the decision with the coin animation and no popup.
  void GetRewardWithNoPopPanel(CurrencyName currencyName, RdmEventName eventName, const RdmNS::CanShowResult& result);

  // The module's cash-out items of the currency, in configuration order (empty when it has none).
  static std::vector<RdmNS::RdmItem> GetAllItems(CurrencyName currency);
  // The first item's value; throws std::out_of_range when the currency has no items.
  static float GetTargetValue(CurrencyName currency);
  // The item at index, or null (no list, or index past its end).
  static const RdmNS::RdmItem* GetTargetRdmItem(CurrencyName currency, std::size_t index);
  // The first USD item's value in whole units with two decimals ("5.00").
  static std::string PPCashOutValue();
  // Screen height over width in pixels, fixed at the first read.
  static float Ratio();

  // The player's money value level, reported to the module's level counter (the "cp_level"
  // conditions of the cash-out items count it).
  static void ReportPlayerLevel(int moneyValueLv);

  // The configuration the module opened with (absent before it opened).
  const std::optional<RdmNS::RdmConfig>& OpenedConfig() const { return _rdmConfig; }

  // Forget the subscribers, the stored callbacks and the ratio (a new run inside one process:
  // tests).
  static void ResetForNewRun();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static Source& CurrentSource();
  void GetAttribution(const PlovexNS::AttributionInfo& info);
  void OpenRdm(const RdmNS::RdmConfig& config);
  static void OpenRdmFail(const std::string& msg);

  std::optional<RdmNS::RdmConfig> _rdmConfig;
  inline static RdmSdkManager* _instance = nullptr;
  inline static std::vector<Qorvin::QorvinAction<>> _onRdmOpen;
  Qorvin::QorvinAction<> _onRewardPanelHide;
  bool _attributionTaken = false;
  inline static Qorvin::QorvinAction<> OnAdFinish;
  inline static float _ratio = 0.f;
  inline static bool _firstGetRatio = true;
};
