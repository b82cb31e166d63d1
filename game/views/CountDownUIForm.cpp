/*
 * Plays a short number sequence and then announces which prop may start. Click events set the
 * texts and _isAutoClick, Display starts the routine SuperMove, and SuperMove calls SubMove for
 * each number. The flag is read only after the last number, so the latest click event before that
 * moment decides what is announced.
 */
#include "game/views/CountDownUIForm.h"

#include "framework/core/FrameworkEntry.h"
#include "framework/events/ReferencePool.h"
#include "game/events/CountDownOverEventArgs.h"
#include "platform/engine/GameObject.h"
#include "platform/routine/Awaitables.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITweens.h"

using Qorvin::CommonUI::UIFormLucenyType;
using Qorvin::CommonUI::UIFormShowMode;
using Qorvin::CommonUI::UIFormType;

void CountDownUIForm::Awake() {
  _CurrentUIType.UIForms_Type = UIFormType::PopUp;
  _CurrentUIType.UIForms_ShowMode = UIFormShowMode::Normal;
  _CurrentUIType.UIForm_LucencyType = UIFormLucenyType::ImPenetrable;
  _clickX10 = Qorvin::GlobalEventHandler::Bind<&CountDownUIForm::OnClickX10>(*this);
  _clickAuto = Qorvin::GlobalEventHandler::Bind<&CountDownUIForm::OnClickAuto>(*this);
  // Subscribed from Awake on, so the texts and the flag can be set before Display runs.
  SubscribeMessage(Qorvin::GlobalEventConfig::ClickX10, _clickX10);
  SubscribeMessage(Qorvin::GlobalEventConfig::ClickAuto, _clickAuto);
}

void CountDownUIForm::OnDestroy() {
  Qorvin::FrameworkEntry* entry = Qorvin::FrameworkEntry::TryInstance();
  // Without a framework entry there is no event manager left to unsubscribe from.
  if (entry == nullptr) return;
  auto& events = entry->GetManager<Qorvin::EventManager>();
  // Check comes first so that only a handler still subscribed is passed to Unsubscribe.
  if (events.Check(Qorvin::GlobalEventConfig::ClickX10, _clickX10))
    events.Unsubscribe(Qorvin::GlobalEventConfig::ClickX10, _clickX10);
  if (events.Check(Qorvin::GlobalEventConfig::ClickAuto, _clickAuto))
    events.Unsubscribe(Qorvin::GlobalEventConfig::ClickAuto, _clickAuto);
}

void CountDownUIForm::OnClickX10(Qorvin::GlobalEventHandler::Sender, Qorvin::GlobalEventArgs&) {
  if (Engine::Text* headline = txtHeadline.Get()) headline->SetText(X10Headline);
  if (Engine::Text* hint = txtHint.Get()) hint->SetText(X10Hint);
  // False makes SuperMove announce X10OVer at its end; OnClickAuto sets the opposite.
  _isAutoClick = false;
}

void CountDownUIForm::OnClickAuto(Qorvin::GlobalEventHandler::Sender, Qorvin::GlobalEventArgs&) {
  if (Engine::Text* headline = txtHeadline.Get()) headline->SetText(AutoHeadline);
  if (Engine::Text* hint = txtHint.Get()) hint->SetText(AutoHint);
  _isAutoClick = true;
}

void CountDownUIForm::Display() {
  BaseUIForm::Display();
  Engine::StartRoutine(*this, SuperMove());
}

// Restarts the one shared label for a number: index 0 shows "3" and index 2 shows "1". An index
// outside the array is ignored.
void CountDownUIForm::SubMove(int index) {
  Engine::Text* label = txtCountDown.Get();
  if (label == nullptr || index < 0 || index >= static_cast<int>(_countDowns.size())) return;
  label->SetText(_countDowns[static_cast<std::size_t>(index)]);
  Engine::GameObject& number = label->GetGameObject();
  // The scaling tween runs on the object and the flight on its rect, so both targets have to be
  // cleared before the label is used again.
  Engine::Tween::KillTarget(number.Self());
  Engine::Tween::KillTarget(label->GetRectTransform().Self());
  // The previous flight left the label a screen width to the left; without this reset the next
  // number would grow off screen.
  number.SetLocalPosition({0.f, 0.f, 0.f});
  label->GetRectTransform().SetAnchoredPosition({0.f, 0.f});
  number.SetLocalScale({0.f, 0.f, 1.f});
  // The flight starts only when scaling ends, and the label may be gone by then, hence a handle
  // instead of a reference.
  const Engine::Handle<Engine::RectTransform> rect(&label->GetRectTransform());
  Engine::TweenLocalScale(number, 1.f, ScaleSeconds).SetEase(Engine::Ease::OutBack).OnComplete([rect] {
    if (Engine::RectTransform* r = rect.Get()) {
      Engine::UITweens::AnchorPosX(*r, -Engine::UIScreen::Width(), FlySeconds).SetEase(Engine::Ease::InQuad);
    }
  });
}

Engine::Routine CountDownUIForm::SuperMove() {
  for (int i = 0; i < static_cast<int>(_countDowns.size()); ++i) {
    SubMove(i);
    // The wait equals scaling plus flight, 0.5 + 0.25 = 0.75 s, so a number has left when the next
    // one starts. The starts fall at about 0, 0.75 and 1.5 s, and the form closes at about 2.25 s.
    co_await Engine::WaitSeconds(Wait);
  }
  // Read before closing: the close hides the form and ends this routine's host.
  const CountDownOverType over = _isAutoClick ? CountDownOverType::AutoOver : CountDownOverType::X10OVer;
  // Closing comes before the throw, so handlers run after the close was requested. No co_await may
  // follow here, because the routine's host has ended.
  CloseUIForm();
  auto args = Qorvin::ReferencePool::Acquire<CountDownOverEventArgs>();
  args->Fill(over);
  ThrowMessage(this, std::move(args));
}
