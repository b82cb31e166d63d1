// The notice shown when the cash balance is below a card's value: a dimmed backdrop and a box
// with a title, a description and an OK button that hides it. Opening fades the backdrop in and
// scales the box up (OutBack); closing reverses both (InBack) and the panel counts as hidden, and
// its hide callback runs, when the box has shrunk away. A show or hide during an animation
// replaces it. Scaled time; main thread only.
#pragma once

#include "platform/engine/Signal.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/examples/RedeemCashNotEnoughPanelComponents.h"

class RedeemCashNotEnoughPanel : public RedeemCashNotEnoughPanelComponents,
                                 public Nubo::PanelEntry<RedeemCashNotEnoughPanel> {
 public:
  static constexpr float BlackAlpha = 0.8f;
  static constexpr float FadeSeconds = 0.3f;
  static constexpr float ScaleSeconds = 0.4f;

  void OnOkBtnBtnClick();

 protected:
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;

 private:
  void StopAnimations();
  void FinishHide() { RedeemCashNotEnoughPanelComponents::LHide(); }

  Engine::Connection _okBtnBtnClick;
};
