/*
 * Turns changes of the player's values into HUD texts, digits and button states, and runs the
 * display side of a prop. Awake prepares the widgets, then creates the controller, whose bindings
 * call the Set... handlers; button clicks go the other way, into the controller. When a
 * countdown-over event arrives, the form remembers the prop, starts its running countdown and
 * hides the buttons. When that countdown completes, the buttons return and the form throws the
 * event that stops the same prop.
 */
#include "game/views/GameUIForm.h"

#include <string>

#include "framework/core/FrameworkEntry.h"
#include "framework/events/ReferencePool.h"
#include "framework/util/CommonTools.h"
#include "game/core/PPSystem.h"
#include "game/events/CountDownOverEventArgs.h"
#include "game/events/PropCountDownOverEventArgs.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace {

// Display handlers go through here so that a label missing from the template is skipped.
void Show(const Engine::Handle<Engine::Text>& label, std::string text) {
  if (Engine::Text* shown = label.Get()) shown->SetText(text);
}

// The value as the eleven slots show it: right-aligned, zeros in front.
std::string SlotDigits(int value) {
  // Negative values count as 0. 1600 becomes "00000001600"; the largest 32-bit int has ten digits,
  // so it still fits the eleven slots.
  std::string digits = std::to_string(value < 0 ? 0 : value);
  const auto size = static_cast<std::size_t>(ResidueGroupView::GroupSize);
  if (digits.size() < size) digits.insert(0, size - digits.size(), '0');
  return digits.substr(digits.size() - size);
}

}  // namespace

void GameUIForm::Awake() {
  // The order matters: the widgets and the grey material have to be ready before the controller
  // exists, since its bindings write digits, progress and grey states into them.
  InitUIForm();
  if (GameBtnView* buttons = btnView.Get()) buttons->Init();
  _controller = std::make_unique<GameUIFormController>(*this);
  if (GameBtnView* buttons = btnView.Get()) {
    if (Engine::Button* button = buttons->btnAuto.Get())
      _autoClick = button->OnClick().Connect([this] { _controller->SetAutoLv(-1); });
    if (Engine::Button* button = buttons->btnUp.Get())
      _upClick = button->OnClick().Connect([this] { _controller->SetUpLvAndPay(1); });
    if (Engine::Button* button = buttons->btnX10.Get())
      _x10Click = button->OnClick().Connect([this] { _controller->SetX10Value(-1); });
  }
  _countDownOver = Qorvin::GlobalEventHandler::Bind<&GameUIForm::OnCountDownOver>(*this);
  SubscribeMessage(Qorvin::GlobalEventConfig::CountDownOver, _countDownOver);
}

void GameUIForm::OnDestroy() {
  // The click lambdas use _controller, so they are disconnected before it is released below.
  _autoClick.Disconnect();
  _upClick.Disconnect();
  _x10Click.Disconnect();
  if (Qorvin::FrameworkEntry* entry = Qorvin::FrameworkEntry::TryInstance()) {
    auto& events = entry->GetManager<Qorvin::EventManager>();
    if (events.Check(Qorvin::GlobalEventConfig::CountDownOver, _countDownOver))
      events.Unsubscribe(Qorvin::GlobalEventConfig::CountDownOver, _countDownOver);
  }
  _controller.reset();
  // The record belongs to the controller that was just released, so the pointer must not outlive
  // it.
  _record = nullptr;
}

void GameUIForm::InitUIForm() {
  if (ResidueGroupView* residue = residueGroupView.Get()) residue->InitGroup();
  // The form wakes before its children: the bar needs its fill before the first binding.
  if (ProgressCanvasView* bar = progress.Get()) bar->UsePacing(PPSystem::IsOpenPpSystem());
  if (PropsCountDownView* countDown = propsCountDownView.Get()) {
    countDown->InitPropsCountDown();
    // The prop countdown stays hidden until a prop runs.
    countDown->GetGameObject().SetActive(false);
  }
  if (Engine::Image* arrow = imgArrUpOrDown.Get()) {
    Engine::RectTransform& rect = arrow->GetRectTransform();
    // The arrow moves between its resting height and 10 units above it, 1 s each way, without end:
    // from y 20 to 30 and back.
    Engine::UITweens::AnchorPosY(rect, rect.AnchoredPosition().y + ArrowBob, ArrowSeconds)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  }
}

// Compares the bar's mode with the pacing switch each frame and acts only when they differ. The
// bar is switched first, then the controller sends the progress again so that it is drawn in the
// new mode.
void GameUIForm::Update() {
  ProgressCanvasView* bar = progress.Get();
  if (bar == nullptr || _controller == nullptr || bar->UsesPacing() == PPSystem::IsOpenPpSystem()) return;
  bar->UsePacing(PPSystem::IsOpenPpSystem());
  _controller->RefreshProgress();
}

void GameUIForm::SetButtonGrey(GameBtnType type, bool grey) {
  if (GameBtnView* buttons = btnView.Get()) buttons->SetImgGrey(type, grey);
}

void GameUIForm::SetTxtMoneySum(const int&, const int& newV) {
  Show(txtMoneySum, Qorvin::CommonTools::NumUnit(newV));
  // The new sum itself decides (the record is saved only after this notification).
  if (_record != nullptr && newV >= PlayerInfo::ComputeUpLvPay(_record->moneyValueLv)) {
    // This handler only lights the button; greying it is left to SetTxtUpLv. Both agree at the
    // limit: with a price of 500, a sum of exactly 500 is enough.
    SetButtonGrey(GameBtnType::UpLv, false);
  }
}

void GameUIForm::SetTxtAutoLv(const int&, const int& newV) {
  Show(txtAutoLv, "X" + std::to_string(newV));
  // With no uses left the button is greyed; a count above zero lights it again.
  SetButtonGrey(GameBtnType::Auto, newV == 0);
}

void GameUIForm::SetTxtUpLv(const int&, const int& newV) {
  Show(txtUpLv, "Lv." + std::to_string(newV));
  // The price is computed from the new level passed in, while the balance is read from the record
  // as it stands at this moment.
  if (_record != nullptr) SetButtonGrey(GameBtnType::UpLv, _record->moneySum < PlayerInfo::ComputeUpLvPay(newV));
}

// In the balance's own format, beside the money coin of the template.
void GameUIForm::SetTxtPay(const int&, const int& newV) { Show(txtPay, Qorvin::CommonTools::NumUnit(newV)); }

void GameUIForm::SetTxtX10Value(const int&, const int& newV) {
  Show(txtX10Value, "X" + std::to_string(newV));
  SetButtonGrey(GameBtnType::X10, newV == 0);
}

void GameUIForm::SetResidueGroup(const int& old, const int& newV) {
  ResidueGroupView* residue = residueGroupView.Get();
  if (residue == nullptr) return;
  // Like an odometer: each slot scrolls from the digit its own place held in the old value, so
  // mid-scroll every slot lies between its old and its new digit (never 3 left of 1600).
  const std::string before = SlotDigits(old);
  // Both strings have the same fixed length, so equal indexes mean equal decimal places. From 1600
  // to 1599, slots 8, 9 and 10 scroll 6 to 5, 0 to 9 and 0 to 9, while slot 7 keeps its 1.
  const std::string now = SlotDigits(newV);
  for (int slot = 0; slot < ResidueGroupView::GroupSize; ++slot) {
    const char from = before[static_cast<std::size_t>(slot)];
    const char to = now[static_cast<std::size_t>(slot)];
    if (from != to) {
      // Subtracting '0' turns the digit character into its number, 0 to 9.
      residue->NumberScrollSetGroupItem(slot, from - '0', to - '0');
    } else if (!residue->IsScrolling(slot)) {
      // An unchanged place keeps a scroll that is still on its way to this digit.
      residue->DirectSetGroupItem(slot, std::string_view(&to, 1));
    }
  }
}

void GameUIForm::SetProgress(const float& old, const float& newV) {
  if (ProgressCanvasView* bar = progress.Get()) bar->SetProgress(old, newV);
}

void GameUIForm::SetTxtSwipeSpeed(const int&, const int& newV) { Show(txtSwipeSpeed, std::to_string(newV) + "/s"); }

void GameUIForm::OnCountDownOver(Qorvin::GlobalEventHandler::Sender, Qorvin::GlobalEventArgs& e) {
  // The cast holds because this handler is subscribed to CountDownOver alone. The type is stored
  // because it is needed again when the prop's own countdown ends, long after these arguments have
  // gone back to the pool.
  _overType = static_cast<const CountDownOverEventArgs&>(e).overType;
  if (PropsCountDownView* countDown = propsCountDownView.Get()) {
    countDown->InitPropsCountDown();
    // The callback is what ends the prop: it leads to OnPropCountDownCompleted, which brings the
    // button row back.
    countDown->StartUseProp([this] { OnPropCountDownCompleted(); });
  }
  if (GameBtnView* buttons = btnView.Get()) buttons->GetGameObject().SetActive(false);
}

void GameUIForm::OnPropCountDownCompleted() {
  // The row is shown again before the throw, so handlers of the event already find the buttons
  // active.
  if (GameBtnView* buttons = btnView.Get()) buttons->GetGameObject().SetActive(true);
  auto args = Qorvin::ReferencePool::Acquire<PropCountDownOverEventArgs>();
  // Uses the type stored at the start, so the prop reported as finished is the one that was
  // started.
  args->Fill(_overType);
  ThrowMessage(this, std::move(args));
}
