/*
 * Shows the seven sign-in days and turns a paid-out video into today's sign-in. UpdateInfo passes
 * the manager's states to the day items and remembers the claimable index; a click starts the
 * video, whose callback signs that day in, redraws and then runs the callback given to
 * SetSinglePrizeCenter. Update redraws whenever the manager's date differs from the one last
 * drawn.
 */
#include "reward/daily/PrizeCenterDailyRewardPanel.h"

#include "platform/log/Log.h"
#include "reward/daily/PrizeCenterDailyManager.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"

#include <utility>

void PrizeCenterDailyRewardPanel::Awake() {
  for (MyPrizeCenterDailySignUI* day : GetGameObject().GetComponentsInChildren<MyPrizeCenterDailySignUI>(true)) {
    dailyuis.emplace_back(day);
  }
  // The base binds SignInBtnBtn and then calls BindButtonEvent, so the click is connected inside
  // this call.
  PrizeCenterDailyRewardPanelComponents::Awake();
}

void PrizeCenterDailyRewardPanel::BindButtonEvent() {
  if (Engine::Button* button = SignInBtnBtn.Get()) {
    _signInClick = button->OnClick().Connect([this] { OnSignInBtnBtnClick(); });
  }
}

void PrizeCenterDailyRewardPanel::SetSinglePrizeCenter(Engine::Handle<Engine::GameObject> collectTarget,
                                                       Qorvin::QorvinAction<> onSignedIn) {
  _collectTarget = std::move(collectTarget);
  _onSignedIn = std::move(onSignedIn);
}

void PrizeCenterDailyRewardPanel::LShow() {
  PrizeCenterDailyRewardPanelComponents::LShow();
  UpdateInfo();
}

void PrizeCenterDailyRewardPanel::Update() {
  const Nubo::PrizeCenterDailyManager* manager = Nubo::PrizeCenterDailyManager::Instance();
  if (manager != nullptr && manager->Today() != _shownToday) UpdateInfo();
}

void PrizeCenterDailyRewardPanel::UpdateInfo() {
  Nubo::PrizeCenterDailyManager* manager = Nubo::PrizeCenterDailyManager::Instance();
  if (manager == nullptr) {
    Engine::Log::Error("PrizeCenterDailyRewardPanel: no PrizeCenterDailyManager in the scene");
    return;
  }
  if (manager->Today() != _shownToday) manager->UpdateDailyState();
  // Remembered so that Update stops asking for a redraw until the date changes again.
  _shownToday = manager->Today();
  const auto& days = manager->DailyClasses();
  // Item i shows day i, so the tree order of the children has to be the day order; surplus items
  // or days are left out.
  for (std::size_t i = 0; i < dailyuis.size() && i < days.size(); ++i) {
    MyPrizeCenterDailySignUI* day = dailyuis[i].Get();
    if (day == nullptr) continue;
    day->UpdateInfo(days[i]);
    // Once today is signed no day is ToGet, and the index keeps its last value.
    if (days[i].state == DailyRewardState::ToGet) _todayIndex = static_cast<int>(i);
  }
  const bool todayKnown = !manager->Today().empty();
  const bool canSignIn = manager->CanSignIn();
  if (Engine::Button* button = SignInBtnBtn.Get()) {
    // Today unknown: button visible but disabled. Today claimable: button enabled. Today signed:
    // button hidden and the signed text shown instead.
    button->GetGameObject().SetActive(!todayKnown || canSignIn);
    button->SetInteractable(todayKnown && canSignIn);
  }
  if (Engine::Text* signedText = SignedTextText()) signedText->GetGameObject().SetActive(todayKnown && !canSignIn);
}

void PrizeCenterDailyRewardPanel::OnSignInBtnBtnClick() {
  const Nubo::PrizeCenterDailyManager* manager = Nubo::PrizeCenterDailyManager::Instance();
  // Stops a video from starting when its reward could not be signed in.
  if (manager == nullptr || !manager->CanSignIn()) return;
  PlovexNS::RdmSdkAdvertisement* ads = PlovexNS::RdmSdkAdvertisement::instance();
  if (ads == nullptr) {
    Engine::Log::Error("PrizeCenterDailyRewardPanel: no ads facade to show the sign-in video");
    return;
  }
  // The panel may be gone when the video ends, so the callback captures a handle and looks the
  // panel up again instead of holding this.
  const Engine::Handle<Engine::Component> self = Self();
  ads->ShowRewardVideo(VideoPlacement, [self] {
    if (auto* panel = dynamic_cast<PrizeCenterDailyRewardPanel*>(self.Get())) panel->SignInAfterVideo();
  });
}

void PrizeCenterDailyRewardPanel::SignInAfterVideo() {
  Nubo::PrizeCenterDailyManager* manager = Nubo::PrizeCenterDailyManager::Instance();
  if (manager == nullptr) return;
  // A second video reward for the same day finds it signed and pays nothing.
  if (!manager->CanSignIn()) return;
  const auto index = static_cast<std::size_t>(_todayIndex);
  const MyPrizeCenterDailySignUI* day = index < dailyuis.size() ? dailyuis[index].Get() : nullptr;
  if (day == nullptr) {
    Engine::Log::Error("PrizeCenterDailyRewardPanel: no day item " + std::to_string(_todayIndex) + " to sign");
    return;
  }
  // The currency and occasion come from the day item's scene data, so each day can pay something
  // different.
  manager->SignIn(_collectTarget.Get(), day->currencyName, day->eventName);
  UpdateInfo();
  if (_onSignedIn) _onSignedIn();
}
