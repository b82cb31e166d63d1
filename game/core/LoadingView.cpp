#include "game/core/LoadingView.h"

#include <algorithm>

void LoadingView::InitView() {
  _currLoadTime = 0.f;
  // A zero or negative life ends the phase on its first update with a full bar.
  _loadRate = loadLife > 0.f ? 1.f / loadLife : 0.f;
  if (Engine::Image* fill = progressFill.Get()) fill->fillAmount = 0.f;
}

bool LoadingView::UpdateLoadProgress(float time) {
  _currLoadTime += time;
  const bool done = _currLoadTime >= loadLife;
  if (Engine::Image* fill = progressFill.Get()) {
    fill->fillAmount = done ? 1.f : std::clamp(_currLoadTime * _loadRate, 0.f, 1.f);
  }
  return done;
}
