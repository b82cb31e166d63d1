// The address form of prize deliveries: name, phone number, e-mail, two address lines and city,
// all required. One panel in the scene, opened by type with no arguments. When created it shrinks
// its box to 0.8 on squat screens (height / width below 1.44). Showing it fills the six fields
// from the stored address (absent texts give empty fields). Submit refuses, with the result box
// (GIFT look, AddressError) over the form, when any active field below the panel holds only white
// space; otherwise it stores the six texts as typed, untrimmed, and hides handing true to the
// hide callback. No e-mail or phone check is made. Close hides and hands nothing (an empty
// std::any). Main thread only.
#pragma once

#include "platform/engine/Signal.h"
#include "reward/submit/SubmitAddressInfoPanelComponents.h"
#include "ui/panels/UIManager.h"

class SubmitAddressInfoPanel : public SubmitAddressInfoPanelComponents,
                               public Nubo::PanelEntry<SubmitAddressInfoPanel> {
 public:
  // Squat screens (tablets, height / width below this) get a smaller box.
  static constexpr float SquatRatio = 1.44f;
  static constexpr float SquatScale = 0.8f;

  void OnSubmitBtnBtnClick();
  void OnCloseBtnBtnClick();

 protected:
  void Awake() override;
  void BindButtonEvent() override;
  void LShow() override;

 private:
  Engine::Connection _submitBtnBtnClick;
  Engine::Connection _closeBtnBtnClick;
};
