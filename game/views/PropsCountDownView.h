// The running prop's 5-second countdown inside the HUD: a label with the whole seconds left
// (5 down to 1) and a fill that loses 0.2 per second. It advances on scaled frame time, so it
// stands still while the time scale is 0; a frame that jumps past 5 s ends it in that frame.
// At the end it hides itself and runs the completion action once. Main thread only.
#pragma once

#include <array>
#include <string_view>

#include "framework/core/QorvinAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PropsCountDownView : public Engine::Component {
 public:
  static constexpr float Duration = 5.f;

  Engine::Handle<Engine::Text> txtCountDown;
  Engine::Handle<Engine::Image> ImgCounDownFill;
  Qorvin::QorvinAction<> completedCall;

  void InitPropsCountDown();
  void StartUseProp(Qorvin::QorvinAction<> completedCall);
  bool IsRunning() const { return _startFlag; }
  float CurrTime() const { return _currTime; }

 protected:
  void Update() override;

 private:
  static constexpr std::array<std::string_view, 5> _countDowns5 = {"5", "4", "3", "2", "1"};

  bool _startFlag = false;
  float _currTime = 0.f;
  float _fillRate = 0.2f;
};
