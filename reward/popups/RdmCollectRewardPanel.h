// The reward popup ("Gift Bag") of one currency; the scene holds one per currency, each marked
// with its currency by an RdmReUsePanelMark on the same object, and the redeem facade opens it
// through the reusable panel manager with the arguments {RdmEventName, RdmNS::CanShowResult}.
// It shows "+" and the amount and the buttons the decision's pick condition allows: collect
// after a rewarded video (ad), collect at once (direct), or at once / twice the amount after a
// rewarded video (doubleRule). Collecting pays the decision once per showing, however many taps
// or video rewards arrive; closing pays nothing and may offer the interstitial notice. The
// popup counts as hidden at once, its hide callback runs when the closing animation has ended.
// Squat screens (height / width below 1.4) get a body at 0.8 scale; the close button pops in a
// second after the body. Arguments of another shape are logged and the popup does not appear. Scaled time (a video
// pauses the animations); main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "platform/engine/Signal.h"
#include "reward/common/RdmEventName.h"
#include "reward/currency/CurrencyConfig.h"
#include "reward/popups/RdmCollectRewardPanelComponents.h"
#include "sdk/redeem/CanShowResult.h"

#include <cstdint>
#include <optional>

class RdmCollectRewardPanel : public RdmCollectRewardPanelComponents {
 public:
  static constexpr const char* TitleString = "Gift Bag";
  static constexpr float LightDegreesPerSecond = 45.f;
  static constexpr float BlackAlpha = 0.8f;
  static constexpr float FadeInSeconds = 0.3f;
  static constexpr float ScaleSeconds = 0.4f;
  static constexpr float CloseButtonDelaySeconds = 1.f;
  static constexpr float FadeOutSeconds = 0.41f;
  // Squat screens (tablets, height / width below this) get a smaller body.
  static constexpr float SquatRatio = 1.4f;
  static constexpr float SquatScale = 0.8f;

  void OnVideoCollectBtnBtnClick();
  void OnNormalCollectBtnBtnClick();
  void OnClaimX2BtnBtnClick();
  void OnCloseBtnBtnClick();

  // The decision on offer while shown (ClaimX2 doubles its value before paying), else none.
  const std::optional<RdmNS::CanShowResult>& Offered() const { return _rdmResult; }
  // The configuration of the marked currency; none when the object carries no mark.
  const std::optional<CurrencyConfig>& Currency() const { return _currencyConfig; }
  // The occasion the popup was shown for.
  RdmEventName EventName() const { return _eventName; }

 protected:
  void Awake() override;
  void Update() override;
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;

 private:
  // Pays the offered decision and closes, once per showing.
  void CollectPoint();
  // Whether a collect asked for in showing `showing` may still pay.
  bool CanCollect(std::uint64_t showing) const;
  // A video reward for this showing: doubled first when `twice`.
  Qorvin::QorvinAction<> AfterVideo(bool twice);
  bool ReadArguments();
  void SetCollectButtonsInteractable(bool interactable);
  void StopAnimations();
  void FinishHide() { RdmCollectRewardPanelComponents::LHide(); }

  std::optional<CurrencyConfig> _currencyConfig;
  std::optional<RdmNS::CanShowResult> _rdmResult;
  RdmEventName _eventName = RdmEventName::FreePP;
  // Counts showings, so a video reward that arrives for an earlier showing pays nothing.
  std::uint64_t _showing = 0;
  Engine::Connection _videoCollectClick;
  Engine::Connection _normalCollectClick;
  Engine::Connection _claimX2Click;
  Engine::Connection _closeClick;
};
