/*
 * Carries one draw from button to payout: a click asks the subclass for a video, the video's
 * callback starts the routine, and the routine's callbacks move the box and hand the final index
 * to the subclass. _showing ties a video to the showing that asked for it, and _draw keeps a
 * second draw from starting while one runs.
 */
#include "reward/prizescreens/LuckyDrawPanel.h"

#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "reward/prizescreens/LuckyDrawRoutine.h"
#include "reward/prizescreens/PopIn.h"

void LuckyDrawPanel::BindButtonEvent() {
  if (Engine::Button* start = StartDrawBtnBtn.Get()) {
    _startClick = start->OnClick().Connect([this] { OnStartDrawBtnBtnClick(); });
  }
  if (Engine::Button* close = CloseBtnBtn.Get()) _closeClick = close->OnClick().Connect([this] { OnCloseBtnBtnClick(); });
}

void LuckyDrawPanel::LShow() {
  LuckyDrawPanelComponents::LShow();
  PopIn::Play(BlackImg(), BackImg());
  // Callbacks from earlier showings carry a smaller number and fail RunDraw's comparison.
  ++_showing;
  SetStartInteractable(true);
  UpdateItems();
  MoveSelectBox(0);
}

void LuckyDrawPanel::SetStartInteractable(bool interactable) {
  if (Engine::Button* start = StartDrawBtnBtn.Get()) start->SetInteractable(interactable);
}

void LuckyDrawPanel::OnStartDrawBtnBtnClick() {
  if (!isShowIng || IsDrawing()) return;
  if (ItemCount() == 0) {
    Engine::Log::Error(GetGameObject().Path() + ": the lucky draw has no items to draw from");
    return;
  }
  // The video may outlast the panel, so its callback holds a handle and looks the panel up again.
  const Engine::Handle<Engine::Component> self = Self();
  const std::uint64_t showing = _showing;
  RequestVideo([self, showing] {
    if (auto* panel = dynamic_cast<LuckyDrawPanel*>(self.Get())) panel->RunDraw(showing);
  });
}

void LuckyDrawPanel::RunDraw(std::uint64_t showing) {
  // A reward for an earlier showing, or one that arrives while a draw runs, starts nothing.
  if (showing != _showing || !isShowIng || !GetGameObject().ActiveInHierarchy() || IsDrawing()) return;
  const int count = ItemCount();
  if (count == 0) return;
  SetStartInteractable(false);
  _draw = Engine::StartRoutine(*this, LuckyDrawRoutine::Run(
                                          count, LuckyDrawRoutine::DrawRandomCount(),
                                          [this](int index) { MoveSelectBox(index); },
                                          [this](int index) { OnDrawResult(index); }));
}

void LuckyDrawPanel::MoveSelectBox(int index) {
  Engine::Image* box = SelectBoxImg();
  // LShow asks for item 0 even when the ring is empty, so the index is tested before ItemObject
  // uses it.
  Engine::GameObject* item = index < ItemCount() ? ItemObject(index) : nullptr;
  if (box == nullptr || item == nullptr) return;
  // Summed anchored positions, not world positions: the window may be mid pop-in (scale 0) and
  // an inactive ring has not been laid out yet.
  const Engine::GameObject* boxParent = box->GetGameObject().Parent();
  const auto* itemRect = item->GetComponent<Engine::RectTransform>();
  if (itemRect == nullptr) return;
  Engine::Vector2 position = itemRect->AnchoredPosition();
  // Climbs to the box's parent, scaling before adding each offset: an item at (10, 0) under a
  // parent at (5, 20) with scale 2 ends at (25, 20).
  for (const Engine::GameObject* up = item->Parent(); up != nullptr && up != boxParent; up = up->Parent()) {
    const auto* rect = up->GetComponent<Engine::RectTransform>();
    const Engine::Vector3 scale = up->LocalScale();
    position = Engine::Vector2{position.x * scale.x, position.y * scale.y} +
               (rect != nullptr ? rect->AnchoredPosition() : Engine::Vector2{});
  }
  // Set only once the box can be placed, so a missing item leaves both box and index as they were.
  _selected = index;
  box->GetRectTransform().SetAnchoredPosition(position);
}

void LuckyDrawPanel::OnCloseBtnBtnClick() { Hide(); }
