// The game scene's loading screen. Its clock starts when the panel is created (not when shown)
// and runs once on scaled frame time: the bar is full after 3 s and the panel hides itself once
// 5 s have passed. Every hide then emits OnHideCall, the one multicast notification that
// whoever waits for the loading screen connects to (connections are RAII; a subscriber may
// disconnect itself while it runs). Main thread only.
#pragma once

#include "game/views/LoadingPanelComponents.h"
#include "platform/engine/Signal.h"
#include "ui/panels/UIManager.h"

class LoadingPanel : public LoadingPanelComponents, public Nubo::PanelEntry<LoadingPanel> {
 public:
  static constexpr float FillSeconds = 3.f;
  static constexpr float HideAfterSeconds = 5.f;

  inline static Engine::Signal<> OnHideCall;

 protected:
  void Awake() override;
  void Update() override;
  void LHide() override;

 private:
  bool _isLoading = false;
  float _timer = 0.f;
};
