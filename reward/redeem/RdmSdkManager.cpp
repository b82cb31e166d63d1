/*
 * Starts the redeem module once the install's attribution is known, then hands out its rewards.
 * Awake claims the single instance, Start listens for the attribution, GetAttribution starts the
 * module and OpenRdm runs when it has opened. After that, TryToShowRewardPanel asks the module for
 * an offer and either credits it directly or opens the currency's popup, while
 * TryToShowRewardVideo keeps a callback that CollectAdFinish runs after a rewarded video. The
 * status, the start and the offers go through a replaceable Source, while item lists and levels go
 * straight to RdmApi.
 */
#include "reward/redeem/RdmSdkManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIScreen.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/redeem/RdmInitInfo.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/tasks/RdmTaskManager.h"
#include "sdk/ads/AndroidNotificationSender.h"
#include "sdk/ads/AttributionInfo.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmBase.h"
#include "ui/panels/UIManager.h"

#include <any>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The default source: it forwards to the redeem module's static API and holds no state, so a fresh
// one can be made whenever the default is wanted back.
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

// Created on first use, so it does not depend on the order in which static objects are set up. The
// slot is never empty, because InstallSource replaces a null with the default, and CurrentSource
// relies on that.
std::unique_ptr<RdmSdkManager::Source>& SourceSlot() {
  static std::unique_ptr<RdmSdkManager::Source> source = std::make_unique<ModuleSource>();
  return source;
}

// Filled by position, so the order of the members matters: 1, 8, 15, 0 is day 1, hour 8, minute
// 15, second 0. The numbers are passed on unchanged to the notification sender.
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

// Zero or absent means the wallet has not yet been offered. Renaming the key would make existing
// installs count as new.
constexpr const char* FirstOpenRdmKey = "FirstOpenRdm";
constexpr std::string_view EntryStripPanel = "RdmEntryCenterPanel";
// Looked up by class name in the reusable panel manager, so it must equal the wallet class's full
// name, whereas the other two names go to UIManager::FindPanel.
constexpr std::string_view WalletPanel = "RdmWalletDetailPanel";
constexpr std::string_view LoadingPanelType = "LoadingPanel";

// Screens of later builds are shown when the scene has them; a scene without them still opens.
void ShowEntryStrip() {
  Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
  if (Nubo::UIPanel* strip = panels != nullptr ? panels->FindPanel(EntryStripPanel) : nullptr) strip->Show({});
}

// HasPanel is asked first because GetPanel throws when the scene has no such wallet.
void ShowFirstWallet() {
  if (!RdmReusePanelManager::HasPanel(WalletPanel, CurrencyName::USD)) return;
  RdmReusePanelManager::GetPanel(WalletPanel, CurrencyName::USD).Show({});
}

}  // namespace

// After the swap the local pointer holds the previous source, which is returned so that the caller
// can put it back later. Passing null installs the default.
std::unique_ptr<RdmSdkManager::Source> RdmSdkManager::InstallSource(std::unique_ptr<Source> source) {
  if (!source) source = std::make_unique<ModuleSource>();
  std::swap(SourceSlot(), source);
  return source;
}

RdmSdkManager::Source& RdmSdkManager::CurrentSource() { return *SourceSlot(); }

RdmSdkManager* RdmSdkManager::Instance() { return _instance; }

// Asks the source each time instead of remembering the opening, so it follows the module's present
// status.
bool RdmSdkManager::IsFxOpen() { return CurrentStatus() == RdmNS::RdmStatus::RDM_OPEN; }

RdmNS::RdmStatus RdmSdkManager::CurrentStatus() { return CurrentSource().Status(); }

// Empty actions are dropped here because OpenRdm calls each entry without a check. The action is
// only stored: one added after the module has opened is not called for that opening.
void RdmSdkManager::OnRdmOpen(Qorvin::QorvinAction<> onRdmOpenAction) {
  if (onRdmOpenAction) _onRdmOpen.push_back(std::move(onRdmOpenAction));
}

void RdmSdkManager::Awake() {
  // The extra component stays without effect for its whole life, since Start and OnDestroy also
  // compare themselves with _instance.
  if (_instance != nullptr && _instance != this) {
    Engine::Log::Warning("a second RdmSdkManager is ignored: the game scene holds one");
    return;
  }
  _instance = this;
  // The game's loading panel covers the module's start; the game shows it itself when a scene
  // has no facade.
  Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
  if (Nubo::UIPanel* loading = panels != nullptr ? panels->FindPanel(LoadingPanelType) : nullptr) loading->Show({});
}

void RdmSdkManager::Start() {
  if (_instance != this) return;
  PlovexNS::Plovex* ads = PlovexNS::Plovex::instance();
  if (ads == nullptr) {
    Engine::Log::Warning("no ads module in the scene: the redeem module cannot learn the attribution and stays closed");
    return;
  }
  // The listener can be called after this object is gone, so it holds a handle, which then gives
  // null, and not a raw pointer.
  const Engine::Handle<RdmSdkManager> self(this);
  ads->SetAttributionInfoListener([self](const PlovexNS::AttributionInfo& info) {
    if (RdmSdkManager* manager = self.Get()) manager->GetAttribution(info);
  });
  // The ads module hands the attribution out once per process: a game scene made after that
  // (a reload) takes the known one.
  if (!_attributionTaken && ads->GetAttributionInfo()) GetAttribution(*ads->GetAttributionInfo());
}

// Only the registered instance clears the pointer, so removing an ignored duplicate leaves the
// working one in place.
void RdmSdkManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

// Can be reached from the listener and directly from Start; the flag lets only the first call
// through.
void RdmSdkManager::GetAttribution(const PlovexNS::AttributionInfo& info) {
  if (_attributionTaken) return;
  // Set before the checks below, so a start given up for lack of device facts is not tried again
  // by this component.
  _attributionTaken = true;
  RdmNS::RdmBase::Log("get attribution correct");
  const PlovexNS::Plovex* ads = PlovexNS::Plovex::instance();
  if (ads == nullptr || !ads->GetStaticInfo()) {
    Engine::Log::Error("the redeem module cannot start: the ads module has no device facts");
    return;
  }
  // A module opened or opening in this process (a reload) is not started again.
  if (CurrentStatus() != RdmNS::RdmStatus::NOT_INIT) return;
  const Engine::Handle<RdmSdkManager> self(this);
  // An unknown network is passed as an empty channel. The success callback goes through the handle
  // because the module may answer after a scene change; the failure callback is static and needs
  // no object.
  CurrentSource().Init(
      MakeRdmInitInfo(*ads->GetStaticInfo(), info.network.value_or("")),
      [self](const RdmNS::RdmConfig& config) {
        if (RdmSdkManager* manager = self.Get()) manager->OpenRdm(config);
      },
      OpenRdmFail);
}

void RdmSdkManager::OpenRdm(const RdmNS::RdmConfig& config) {
  // Stored before the subscribers run, so the manager already holds the new config when they are
  // called.
  _rdmConfig = config;
  Engine::Log::Info("===>RdmOpenSuccess");
  ShowEntryStrip();
  for (const Reminder& reminder : Reminders) {
    PlovexNS::AndroidNotificationSender::SendNotification(reminder.title, reminder.text, reminder.day, reminder.hour,
                                                          reminder.minute, reminder.second, std::nullopt,
                                                          std::nullopt);
  }
  // A subscriber may subscribe again while running; the copy keeps the walk safe.
  const std::vector<Qorvin::QorvinAction<>> subscribers = _onRdmOpen;
  for (const auto& subscriber : subscribers) subscriber();
  if (Engine::Prefs::GetInt(FirstOpenRdmKey, 0) == 0) {
    // Written before the wallet is shown, so this one opening uses up the offer even when the
    // scene has no USD wallet.
    Engine::Prefs::SetInt(FirstOpenRdmKey, 1);
    ShowFirstWallet();
  }
}

void RdmSdkManager::OpenRdmFail(const std::string& msg) { Engine::Log::Info("rd is open fail with msg: " + msg); }

// The module knows currencies and occasions as text, so the enum names must match the names it
// uses.
RdmNS::CanShowResult RdmSdkManager::GetCanShowResult(CurrencyName currency, RdmEventName eventName) {
  return CurrentSource().ShowCollectWithEvent(std::string(ToName(currency)), std::string(ToName(eventName)));
}

// Returns the module's answer, not whether a popup appeared: false when the module is closed or
// refuses, true once it offers something.
bool RdmSdkManager::TryToShowRewardPanel(CurrencyName currency, RdmEventName eventName,
                                         Qorvin::QorvinAction<> onRewardPanelHide) {
  if (!IsFxOpen()) return false;
  RdmSdkManager* manager = Instance();
  // Replaces the callback of any earlier call, even if this offer is then refused. It is run by
  // the popup's hide handler, so the path without a popup does not call it.
  if (manager != nullptr) manager->_onRewardPanelHide = std::move(onRewardPanelHide);
  const RdmNS::CanShowResult result = GetCanShowResult(currency, eventName);
  if (result.canShow) {
    // An offer marked nopop is credited at once with its animation, needs no manager and opens no
    // panel.
    if (result.pickCondition == RdmNS::PickCondition::nopop) {
      CurrencyCollectManager::GetRdmCurrencyWithTween(currency, result);
    } else if (manager != nullptr) {
      manager->ShowCollectPanel(currency, eventName, result);
    } else {
      Engine::Log::Error("no RdmSdkManager in the scene to open the reward popup of " + std::string(ToName(currency)));
    }
  }
  return result.canShow;
}

void RdmSdkManager::ShowCollectPanel(CurrencyName currencyName, RdmEventName eventName,
                                     const RdmNS::CanShowResult& result) {
  if (!RdmReusePanelManager::HasPanel(CollectPanelType, currencyName)) {
    Engine::Log::Error("no reward popup for " + std::string(ToName(currencyName)) + " in the scene: " +
                       std::string(ToName(eventName)) + " is not offered");
    return;
  }
  Nubo::UIPanel& panel = RdmReusePanelManager::GetPanel(CollectPanelType, currencyName);
  // The order is the occasion, then the result. std::any gives a value back only under its exact
  // type, so the popup has to read them as RdmEventName and CanShowResult.
  panel.Show({std::any(eventName), std::any(result)});
  const Engine::Handle<RdmSdkManager> self(this);
  // The callback is read when the panel hides and not captured here, so the one stored last is the
  // one that runs.
  panel.OnPanelHide([self](const std::any&) {
    if (RdmSdkManager* manager = self.Get(); manager != nullptr && manager->_onRewardPanelHide) {
      manager->_onRewardPanelHide();
    }
  });
}

// The occasion is not needed for crediting; the currency and the result decide everything.
void RdmSdkManager::GetRewardWithNoPopPanel(CurrencyName currencyName, RdmEventName, const RdmNS::CanShowResult& result) {
  CurrencyCollectManager::GetRdmCurrencyWithTween(currencyName, result);
}

// The callback is stored before the facade is looked up, so without a facade it is kept but no
// video is asked for.
void RdmSdkManager::TryToShowRewardVideo(RdmEventName eventName, Qorvin::QorvinAction<> onAdFinish) {
  OnAdFinish = std::move(onAdFinish);
  PlovexNS::RdmSdkAdvertisement::RewardAction = nullptr;
  PlovexNS::RdmSdkAdvertisement* ads = PlovexNS::RdmSdkAdvertisement::instance();
  if (ads == nullptr) {
    Engine::Log::Warning("no ads facade in the scene: no reward video for " + std::string(ToName(eventName)));
    return;
  }
  // One cached closure: the facade runs it only for a video that ended with its reward.
  static const std::function<void()> CollectFinished = [] {
    if (RdmSdkManager* manager = Instance()) manager->CollectAdFinish(true);
  };
  ads->ShowRewardVideo(std::string(ToName(eventName)), CollectFinished);
}

// The reward callback runs before the video is counted towards the watch tasks, and the count goes
// up by one even when no callback is set.
void RdmSdkManager::CollectAdFinish(bool isSuccess) {
  if (!isSuccess) return;
  if (OnAdFinish) OnAdFinish();
  if (RdmTaskManager* tasks = RdmTaskManager::Instance()) tasks->AddTaskCount(RdmTaskType::WatchVideo, 1);
}

// Returns a copy the caller may keep or change; a currency the module has no list for gives an
// empty one.
std::vector<RdmNS::RdmItem> RdmSdkManager::GetAllItems(CurrencyName currency) {
  const std::vector<RdmNS::RdmItem>* items = RdmNS::RdmApi::GetAllItems(std::string(ToName(currency)));
  return items != nullptr ? *items : std::vector<RdmNS::RdmItem>{};
}

// The target is the value of the currency's first item. With no items there is no sensible number
// to return, so it throws, and PPCashOutValue passes that exception on.
float RdmSdkManager::GetTargetValue(CurrencyName currency) {
  const RdmNS::RdmItem* first = GetTargetRdmItem(currency, 0);
  if (first == nullptr) throw std::out_of_range("the redeem module lists no items for " + std::string(ToName(currency)));
  return first->value;
}

// Can be null when there is no such item, so the result has to be checked before use, as
// GetTargetValue does.
const RdmNS::RdmItem* RdmSdkManager::GetTargetRdmItem(CurrencyName currency, std::size_t index) {
  return RdmNS::RdmApi::GetRdmItemByIndex(std::string(ToName(currency)), index);
}

// Item values are whole currency units everywhere (cards, cash checks, the service's review
// rules), so the threshold is the value itself with two decimals.
std::string RdmSdkManager::PPCashOutValue() {
  // Rounded because a float often lies just below its decimal value: 0.29f times 100 is about
  // 28.999999, which a bare cast would cut to 28 cents instead of 29.
  const double cents = std::round(static_cast<double>(GetTargetValue(CurrencyName::USD)) * 100.0);
  // The sign is taken off and put back as text, so CentToString gets a non-negative amount: -150
  // cents becomes "-" followed by the text for 150.
  const auto whole = static_cast<std::int64_t>(std::fabs(cents));
  return (cents < 0 ? "-" : "") + RdmNS::RdmBase::CentToString(whole);
}

// Screen height divided by width, measured at the first call and then kept: 1920 by 1080 in
// portrait gives about 1.78. A width of zero gives 0 instead of a division by zero, and that 0 is
// kept too, until ResetForNewRun.
float RdmSdkManager::Ratio() {
  if (_firstGetRatio) {
    const float width = Engine::UIScreen::Width();
    _ratio = width > 0.f ? Engine::UIScreen::Height() / width : 0.f;
    _firstGetRatio = false;
  }
  return _ratio;
}

void RdmSdkManager::ReportPlayerLevel(int moneyValueLv) { RdmNS::RdmApi::SetLevel(moneyValueLv); }

// Clears the subscribers, the video callback and the measured ratio. The attribution flag, the
// config and the installed source are left alone, so this does not start the module again.
void RdmSdkManager::ResetForNewRun() {
  _onRdmOpen.clear();
  OnAdFinish = {};
  _ratio = 0.f;
  _firstGetRatio = true;
}
