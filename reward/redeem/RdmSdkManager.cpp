#include "reward/redeem/RdmSdkManager.h"

#include "platform/engine/Handle.h"
#include "platform/log/Log.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/redeem/RdmInitInfo.h"
#include "sdk/ads/AndroidNotificationSender.h"
#include "sdk/ads/AttributionInfo.h"
#include "sdk/ads/Plovex.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmBase.h"

#include <array>
#include <string>

namespace {

class ModuleSource final : public RdmSdkManager::Source {
 public:
  void Init(const RdmNS::InitInfo& initInfo, RdmNS::OpenRdmSuccess success, RdmNS::OpenRdmFail fail) override {
    RdmNS::RdmApi::Init(initInfo, std::move(success), std::move(fail));
  }
  RdmNS::RdmStatus Status() const override { return RdmNS::RdmApi::GetRdmStatus(); }
  RdmNS::CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& eventName) override {
    return RdmNS::RdmApi::ShowCollectWithEvent(currency, eventName);
  }
};

std::unique_ptr<RdmSdkManager::Source>& SourceSlot() {
  static std::unique_ptr<RdmSdkManager::Source> source = std::make_unique<ModuleSource>();
  return source;
}

struct Reminder {
  const char* title;
  const char* text;
  int day, hour, minute, second;
};

// The reminders asked for at every open of the module, in this order.
constexpr std::array Reminders = {
    Reminder{"Want more?", "Play more and get more!", 1, 8, 15, 0},
    Reminder{"You are really close!", "Challenge yourself and win it!", 1, 12, 15, 0},
    Reminder{"Come and win!", "You\u2019re really close to the end!", 1, 20, 30, 0},
    Reminder{"Update reminder!", "More levels are coming! Don't forget to enter to challenge yourself.", 2, 20, 30, 10},
    Reminder{"New levels are available!", "Checking update. Go to solve! How many time will you need for this?", 6, 20,
             30, 0},
};

}  // namespace

std::unique_ptr<RdmSdkManager::Source> RdmSdkManager::InstallSource(std::unique_ptr<Source> source) {
  if (!source) source = std::make_unique<ModuleSource>();
  std::swap(SourceSlot(), source);
  return source;
}

RdmSdkManager::Source& RdmSdkManager::CurrentSource() { return *SourceSlot(); }

RdmSdkManager* RdmSdkManager::Instance() { return _instance; }

bool RdmSdkManager::IsFxOpen() { return CurrentStatus() == RdmNS::RdmStatus::RDM_OPEN; }

RdmNS::RdmStatus RdmSdkManager::CurrentStatus() { return CurrentSource().Status(); }

void RdmSdkManager::OnRdmOpen(Qorvin::QorvinAction<> onRdmOpenAction) {
  if (onRdmOpenAction) _onRdmOpen.push_back(std::move(onRdmOpenAction));
}

void RdmSdkManager::Awake() {
  if (_instance != nullptr && _instance != this) {
    Engine::Log::Warning("a second RdmSdkManager is ignored: the game scene holds one");
    return;
  }
  _instance = this;
}

void RdmSdkManager::Start() {
  if (_instance != this) return;
  PlovexNS::Plovex* ads = PlovexNS::Plovex::instance();
  if (ads == nullptr) {
    Engine::Log::Warning("no ads module in the scene: the redeem module cannot learn the attribution and stays closed");
    return;
  }
  const Engine::Handle<RdmSdkManager> self(this);
  ads->SetAttributionInfoListener([self](const PlovexNS::AttributionInfo& info) {
    if (RdmSdkManager* manager = self.Get()) manager->GetAttribution(info);
  });
}

void RdmSdkManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void RdmSdkManager::GetAttribution(const PlovexNS::AttributionInfo& info) {
  RdmNS::RdmBase::Log("get attribution correct");
  if (!_collectPanelOpener) {
    Engine::Log::Info("the redeem module is not started: no reward popups are installed to collect its rewards");
    return;
  }
  const PlovexNS::Plovex* ads = PlovexNS::Plovex::instance();
  if (ads == nullptr || !ads->GetStaticInfo()) {
    Engine::Log::Error("the redeem module cannot start: the ads module has no device facts");
    return;
  }
  const Engine::Handle<RdmSdkManager> self(this);
  CurrentSource().Init(
      MakeRdmInitInfo(*ads->GetStaticInfo(), info.network.value_or("")),
      [self](const RdmNS::RdmConfig& config) {
        if (RdmSdkManager* manager = self.Get()) manager->OpenRdm(config);
      },
      OpenRdmFail);
}

void RdmSdkManager::OpenRdm(const RdmNS::RdmConfig& config) {
  _rdmConfig = config;
  Engine::Log::Info("===>RdmOpenSuccess");
  for (const Reminder& reminder : Reminders) {
    PlovexNS::AndroidNotificationSender::SendNotification(reminder.title, reminder.text, reminder.day, reminder.hour,
                                                          reminder.minute, reminder.second, std::nullopt,
                                                          std::nullopt);
  }
  // A subscriber may subscribe again while running; the copy keeps the walk safe.
  const std::vector<Qorvin::QorvinAction<>> subscribers = _onRdmOpen;
  for (const auto& subscriber : subscribers) subscriber();
}

void RdmSdkManager::OpenRdmFail(const std::string& msg) { Engine::Log::Info("rd is open fail with msg: " + msg); }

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

void RdmSdkManager::ResetForNewRun() {
  _onRdmOpen.clear();
  _onRewardPanelHide = {};
  _collectPanelOpener = {};
}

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
