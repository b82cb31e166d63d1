// The game's one entry into the redeem module for rewards, a component of the game scene created
// once. Before its first frame it asks the ads module for the install's attribution; when that
// arrives it starts the redeem module with the device facts and the attribution network as the
// channel, provided the reward layer has installed its popup opener (SetCollectPanelOpener):
// without popups an open module would promise rewards nobody can collect, so it stays closed.
// The rest: whether the module is open, its popup decision for a currency and occasion, and the
// reward request that opens a popup or pays at once. Refusals are results, never errors.
// Main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "platform/engine/Component.h"
#include "reward/redeem/CurrencyName.h"
#include "reward/redeem/RdmEventName.h"
#include "sdk/redeem/CanShowResult.h"
#include "sdk/redeem/InitInfo.h"
#include "sdk/redeem/RdmConfig.h"
#include "sdk/redeem/RdmSdk.h"
#include "sdk/redeem/RdmStatus.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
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

  using CollectPanelOpener = std::function<void(CurrencyName, RdmEventName, const RdmNS::CanShowResult&,
                                                Qorvin::QorvinAction<> onHide)>;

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
  // The reward layer's popup of a currency; the hide callback is to run once it has hidden.
  static void SetCollectPanelOpener(CollectPanelOpener opener);

  // The configuration the module opened with (absent before it opened).
  const std::optional<RdmNS::RdmConfig>& OpenedConfig() const { return _rdmConfig; }

  // Forget the subscribers, the opener and the stored callbacks (a new run inside one process:
  // tests).
  static void ResetForNewRun();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static Source& CurrentSource();
  static void ShowCollectPanel(CurrencyName currency, RdmEventName eventName, const RdmNS::CanShowResult& result);
  void GetAttribution(const PlovexNS::AttributionInfo& info);
  void OpenRdm(const RdmNS::RdmConfig& config);
  static void OpenRdmFail(const std::string& msg);

  std::optional<RdmNS::RdmConfig> _rdmConfig;
  inline static RdmSdkManager* _instance = nullptr;
  inline static std::vector<Qorvin::QorvinAction<>> _onRdmOpen;
  inline static Qorvin::QorvinAction<> _onRewardPanelHide;
  inline static CollectPanelOpener _collectPanelOpener;
};
