/*
 * StartUseProp resets the widgets, shows the object and stores the action; Update then counts up
 * each frame until it hides the object and runs that action.
 */
#include "game/views/PropsCountDownView.h"

#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void PropsCountDownView::InitPropsCountDown() {
  _currTime = 0.f;
  _fillRate = 0.2f;
  if (Engine::Text* label = txtCountDown.Get()) label->SetText(_countDowns5[0]);
  if (Engine::Image* fill = ImgCounDownFill.Get()) fill->SetFillAmount(1.f);
}

void PropsCountDownView::StartUseProp(Qorvin::QorvinAction<> completed) {
  InitPropsCountDown();
  _startFlag = true;
  GetGameObject().SetActive(true);
  completedCall = std::move(completed);
}

void PropsCountDownView::Update() {
  if (!_startFlag) return;
  _currTime += Engine::Time::DeltaTime();
  if (_currTime < Duration) {
    if (Engine::Image* fill = ImgCounDownFill.Get()) fill->SetFillAmount(1.f - _currTime * _fillRate);
    // The time is below 5 here, so the index stays within 0 to 4. At 2.5 s it is 2, which shows
    // "3" with the fill at 0.5.
    const std::string_view wanted = _countDowns5[static_cast<std::size_t>(std::floor(_currTime))];
    if (Engine::Text* label = txtCountDown.Get(); label != nullptr && label->GetText() != wanted) label->SetText(wanted);
    return;
  }
  // Cleared before the action runs, so a countdown started by that action stays running.
  _startFlag = false;
  GetGameObject().SetActive(false);
  // Moved out first: the action may start the next countdown.
  if (Qorvin::QorvinAction<> call = std::exchange(completedCall, nullptr)) call();
}
