/*
 * Runs one reward popup from showing to payment. A show stores its two arguments, picks the
 * buttons by pick condition and starts the opening tweens. The button handlers then reach
 * CollectPoint directly or through the callback of a rewarded video, and CanCollect guards both
 * ways with the showing counter, the shown flag and the stored decision. Hiding plays the closing
 * tweens and runs the base class's LHide when the fade has ended.
 */
#include "reward/popups/RdmCollectRewardPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UITweens.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmReUsePanelMark.h"
#include "reward/redeem/RdmSdkManager.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"

#include <any>
#include <cmath>
#include <string>

namespace {

void SetShown(const Engine::Handle<Engine::Button>& button, bool shown) {
  if (Engine::Button* live = button.Get()) live->GetGameObject().SetActive(shown);
}

}  // namespace

// The base Awake binds and connects the buttons before the currency is known. Without a mark
// _currencyConfig stays empty, and a collect then logs, pays nothing and still closes the popup.
void RdmCollectRewardPanel::Awake() {
  RdmCollectRewardPanelComponents::Awake();
  const auto* mark = GetGameObject().GetComponent<RdmReUsePanelMark>();
  if (mark == nullptr) {
    Engine::Log::Error("RdmCollectRewardPanel on '" + GetGameObject().Path() +
                       "' has no RdmReUsePanelMark: it cannot tell which currency it pays");
    return;
  }
  _currencyConfig = CurrencyManager::GetCurrencyConfig(mark->currencyName);
}

void RdmCollectRewardPanel::Update() {
  if (Engine::Image* light = LightImg()) {
    Engine::GameObject& rays = light->GetGameObject();
    // The remainder keeps the angle within one turn: 359.5 plus 0.9 degrees (a 0.02 s frame)
    // becomes 0.4.
    rays.SetLocalRotation(std::fmod(rays.LocalRotation() + LightDegreesPerSecond * Engine::Time::DeltaTime(), 360.f));
  }
}

void RdmCollectRewardPanel::BindButtonEvent() {
  const auto bind = [](const Engine::Handle<Engine::Button>& button, Engine::Connection& connection, auto handler) {
    if (Engine::Button* live = button.Get()) connection = live->OnClick().Connect(handler);
  };
  bind(VideoCollectBtnBtn, _videoCollectClick, [this] { OnVideoCollectBtnBtnClick(); });
  bind(NormalCollectBtnBtn, _normalCollectClick, [this] { OnNormalCollectBtnBtnClick(); });
  bind(ClaimX2BtnBtn, _claimX2Click, [this] { OnClaimX2BtnBtnClick(); });
  bind(CloseBtnBtn, _closeClick, [this] { OnCloseBtnBtnClick(); });
}

bool RdmCollectRewardPanel::ReadArguments() {
  // The pointer form of any_cast gives null for another type instead of throwing, and the size
  // test comes first so that a shorter list is not indexed.
  const auto* eventName = Args.size() == 2 ? std::any_cast<RdmEventName>(&Args[0]) : nullptr;
  const auto* result = Args.size() == 2 ? std::any_cast<RdmNS::CanShowResult>(&Args[1]) : nullptr;
  if (eventName == nullptr || result == nullptr) {
    Engine::Log::Error("RdmCollectRewardPanel on '" + GetGameObject().Path() + "' was shown with " +
                       std::to_string(Args.size()) +
                       " arguments; it needs {RdmEventName, CanShowResult} and does not appear");
    return false;
  }
  _eventName = *eventName;
  _rdmResult = *result;
  return true;
}

void RdmCollectRewardPanel::LShow() {
  RdmCollectRewardPanelComponents::LShow();
  // Ends tweens left from an earlier closing before the start values below are set, or they would
  // go on driving the same alpha and scales.
  StopAnimations();
  // Counted before the arguments are read, so even a rejected show invalidates videos asked for
  // earlier.
  ++_showing;
  if (!ReadArguments()) {
    // Dropping the old decision makes CanCollect refuse. The flag and the object are reset
    // directly, so no closing animation plays.
    _rdmResult.reset();
    isShowIng = false;
    GetGameObject().SetActive(false);
    return;
  }
  if (Engine::Text* amount = PayPalPointNumberText()) {
    amount->SetText("+" + CurrencyManager::CovertToDisplayString(_rdmResult->value));
  }
  if (Engine::Text* title = TitleText()) title->SetText(TitleString);

  Engine::Image* black = BlackImg();
  Engine::Image* back = BackImg();
  Engine::Button* close = CloseBtnBtn.Get();
  if (black != nullptr) black->SetAlpha(0.f);
  if (back != nullptr) back->GetGameObject().SetLocalScale({0.f, 0.f, 1.f});
  if (close != nullptr) close->GetGameObject().SetLocalScale({0.f, 0.f, 1.f});
  // The collect of an earlier showing left these buttons disabled.
  SetCollectButtonsInteractable(true);
  const RdmNS::PickCondition pick = _rdmResult->pickCondition;
  // The video button covers each condition other than direct and doubleRule. With doubleRule the
  // normal and the X2 button appear together; with direct only the normal one.
  SetShown(VideoCollectBtnBtn, pick != RdmNS::PickCondition::direct && pick != RdmNS::PickCondition::doubleRule);
  SetShown(NormalCollectBtnBtn, pick == RdmNS::PickCondition::direct || pick == RdmNS::PickCondition::doubleRule);
  SetShown(ClaimX2BtnBtn, pick == RdmNS::PickCondition::doubleRule);

  if (black != nullptr) Engine::UITweens::Fade(*black, BlackAlpha, FadeInSeconds);
  if (back != nullptr) {
    // A 4:3 screen has ratio 1.33 and gets scale 0.8; a 16:9 screen has 1.78 and gets 1.
    const float scale = RdmSdkManager::Ratio() < SquatRatio ? SquatScale : 1.f;
    Engine::TweenLocalScale(back->GetGameObject(), scale, ScaleSeconds).SetEase(Engine::Ease::OutBack);
  }
  if (close != nullptr) {
    // Full size is reached 1.4 s after the show (1 s delay plus 0.4 s). The button is a child of
    // Back, so the body's 0.8 scale shrinks it too.
    Engine::TweenLocalScale(close->GetGameObject(), 1.f, ScaleSeconds)
        .SetDelay(CloseButtonDelaySeconds)
        .SetEase(Engine::Ease::OutBack);
  }
}

void RdmCollectRewardPanel::LHide() {
  StopAnimations();
  if (Engine::Image* back = BackImg()) {
    Engine::TweenLocalScale(back->GetGameObject(), 0.f, ScaleSeconds).SetEase(Engine::Ease::InBack);
  }
  Engine::Image* black = BlackImg();
  // With no fade to wait for, the hide finishes at once.
  if (black == nullptr) {
    FinishHide();
    return;
  }
  const Engine::Handle<Engine::Component> self = Self();
  // The fade lasts 0.41 s against 0.4 s for the shrinking body, so the body is gone before the
  // hide finishes. The callback holds a handle, not this, and does nothing if the panel has been
  // destroyed meanwhile.
  Engine::UITweens::Fade(*black, 0.f, FadeOutSeconds).OnComplete([self] {
    if (auto* panel = dynamic_cast<RdmCollectRewardPanel*>(self.Get())) panel->FinishHide();
  });
}

// The fade is killed by its image and the scales by their game objects, matching what each tween
// was started on.
void RdmCollectRewardPanel::StopAnimations() {
  if (Engine::Image* black = BlackImg()) Engine::Tween::KillTarget(black->Self());
  if (Engine::Image* back = BackImg()) Engine::Tween::KillTarget(back->GetGameObject().Self());
  if (Engine::Button* close = CloseBtnBtn.Get()) Engine::Tween::KillTarget(close->GetGameObject().Self());
}

void RdmCollectRewardPanel::SetCollectButtonsInteractable(bool interactable) {
  for (const auto* button : {&VideoCollectBtnBtn, &NormalCollectBtnBtn, &ClaimX2BtnBtn}) {
    if (Engine::Button* live = button->Get()) live->SetInteractable(interactable);
  }
}

// A video asked for in showing 3 that reports back in showing 4 fails the first test. Callers that
// pass _showing itself rely on the other two.
bool RdmCollectRewardPanel::CanCollect(std::uint64_t showing) const {
  return showing == _showing && isShowIng && _rdmResult.has_value();
}

Qorvin::QorvinAction<> RdmCollectRewardPanel::AfterVideo(bool twice) {
  const Engine::Handle<Engine::Component> self = Self();
  const std::uint64_t showing = _showing;
  return [self, showing, twice] {
    auto* panel = dynamic_cast<RdmCollectRewardPanel*>(self.Get());
    if (panel == nullptr || !panel->CanCollect(showing)) return;
    // Doubles the stored decision, so 2.5 becomes 5 both in the payment and in Offered(). It must
    // come after the check, which proves that a decision exists.
    if (twice) panel->_rdmResult->value *= 2.f;
    panel->CollectPoint();
  };
}

void RdmCollectRewardPanel::OnVideoCollectBtnBtnClick() {
  // Checked before the video starts, so a tap on a closing popup plays none.
  if (CanCollect(_showing)) RdmSdkManager::TryToShowRewardVideo(_eventName, AfterVideo(false));
}

void RdmCollectRewardPanel::OnNormalCollectBtnBtnClick() { CollectPoint(); }

void RdmCollectRewardPanel::OnClaimX2BtnBtnClick() {
  if (CanCollect(_showing)) RdmSdkManager::TryToShowRewardVideo(_eventName, AfterVideo(true));
}

void RdmCollectRewardPanel::CollectPoint() {
  // The first collect of a showing wins: it hides the popup, so a second tap in the same frame
  // or a video reward after a direct collect finds it no longer shown.
  if (!CanCollect(_showing)) return;
  SetCollectButtonsInteractable(false);
  if (_currencyConfig) {
    CurrencyCollectManager::GetRdmCurrencyWithTween(_currencyConfig->currencyName, *_rdmResult);
  } else {
    Engine::Log::Error("RdmCollectRewardPanel on '" + GetGameObject().Path() +
                       "' has no currency configuration: nothing is paid");
  }
  Hide();
}

void RdmCollectRewardPanel::OnCloseBtnBtnClick() {
  if (!isShowIng) return;  // already closing
  Hide();
  // Comes after Hide, so the popup is already closing when the notice is offered.
  if (PlovexNS::RdmSdkAdvertisement* ads = PlovexNS::RdmSdkAdvertisement::instance()) {
    ads->OfferInterAfterPopupClose(std::string(ToName(_eventName)));
  }
}
