/*
 * Awake resets the clock, and Update advances the bar until the time limit, then clears _isLoading
 * before calling Hide so that the hide is requested only once.
 */
#include "game/views/LoadingPanel.h"

#include "platform/engine/Time.h"

void LoadingPanel::Awake() {
  LoadingPanelComponents::Awake();
  _isLoading = true;
  _timer = 0.f;
  if (Engine::Image* fill = ProgressFillImg()) fill->SetFillAmount(0.f);
}

void LoadingPanel::Update() {
  if (!_isLoading) return;
  _timer += Engine::Time::DeltaTime();
  if (Engine::Image* fill = ProgressFillImg()) fill->SetFillAmount(_timer / FillSeconds);
  if (_timer > HideAfterSeconds) {
    _isLoading = false;
    Hide();
  }
}

void LoadingPanel::LHide() {
  LoadingPanelComponents::LHide();
  OnHideCall.Emit();
}
