// The start scene's loading bar: fills over loadLife seconds of the time it is handed (the
// loading phase hands it scaled frame time). Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"

class LoadingView : public Engine::Component {
 public:
  float loadLife = 3.f;
  Engine::Handle<Engine::Image> progressFill;

  void InitView();
  // Advances by time; true once the accumulated time has reached loadLife.
  bool UpdateLoadProgress(float time);
  float CurrLoadTime() const { return _currLoadTime; }

 private:
  float _currLoadTime = 0.f;
  float _loadRate = 0.f;
};
