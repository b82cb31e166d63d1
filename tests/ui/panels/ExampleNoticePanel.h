// The panel framework's example panel for its own tests: a dimmed backdrop and a box with a
// title, a text and an OK button that hides it. Opening fades the backdrop in and scales the box
// up (OutBack); closing reverses both (InBack) and the panel counts as hidden at once, while its
// hide callback runs when the box has shrunk away, which is how a panel's closing animation
// outlives LHide. A show or hide during an animation replaces it. Scaled time; main thread only.
#pragma once

#include "platform/engine/Signal.h"
#include "tests/ui/panels/ExampleNoticePanelComponents.h"
#include "ui/panels/UIManager.h"

class ExampleNoticePanel : public ExampleNoticePanelComponents, public Nubo::PanelEntry<ExampleNoticePanel> {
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
  void FinishHide() { ExampleNoticePanelComponents::LHide(); }

  Engine::Connection _okBtnBtnClick;
};
