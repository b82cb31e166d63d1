// The modal 3-2-1 countdown "CountDownUIForm" shown before a prop runs. Its headline and the hint
// below the numbers follow the last ClickX10 / ClickAuto event (auto swipe ignores taps, so its
// hint does not ask for them); each number scales in over 0.5 s and flies off to the left,
// 0.75 s apart on scaled time. After the third it closes itself and throws CountDownOver with the
// prop that may now start. Main thread only.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Handle.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"
#include "ui/forms/BaseUIForm.h"

class CountDownUIForm : public Qorvin::CommonUI::BaseUIForm {
 public:
  static constexpr std::string_view X10Headline = "Ten times the money";
  static constexpr std::string_view AutoHeadline = "AUTO SWIPE CountDown";
  static constexpr std::string_view X10Hint = "Swipe as fast as you can!";
  static constexpr std::string_view AutoHint = "Hands off: the notes swipe themselves!";
  static constexpr double Wait = 0.75;
  static constexpr float ScaleSeconds = 0.5f;
  static constexpr float FlySeconds = 0.25f;

  Engine::Handle<Engine::Text> txtHeadline;
  Engine::Handle<Engine::Text> txtCountDown;
  Engine::Handle<Engine::Text> txtHint;

  void Display() override;
  void SubMove(int index);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static constexpr std::array<std::string_view, 3> _countDowns = {"3", "2", "1"};

  Engine::Routine SuperMove();
  void OnClickX10(Qorvin::GlobalEventHandler::Sender sender, Qorvin::GlobalEventArgs& e);
  void OnClickAuto(Qorvin::GlobalEventHandler::Sender sender, Qorvin::GlobalEventArgs& e);

  bool _isAutoClick = false;
  Qorvin::GlobalEventHandler _clickX10;
  Qorvin::GlobalEventHandler _clickAuto;
};
