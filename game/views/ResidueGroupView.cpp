/*
 * Maps slot numbers to text labels and either writes a slot at once or runs a tween that counts
 * it. InitGroup must run before slots are set, because Slot finds no label until then. _shown
 * links the two ways: a tween reads its current value from it, and ShowNumber writes it.
 */
#include "game/views/ResidueGroupView.h"

#include <string>

#include "platform/engine/GameObject.h"

void ResidueGroupView::InitGroup() {
  // Dropped first, so a second call keeps no label from an earlier layout.
  _txtGroups = {};
  const Engine::GameObject& self = GetGameObject();
  const std::size_t count = std::min<std::size_t>(self.ChildCount(), GroupSize);
  for (std::size_t i = 0; i < count; ++i) {
    const Engine::GameObject* digit = self.GetChild(i)->GetChild(0);
    if (digit != nullptr) _txtGroups[i] = digit->GetComponent<Engine::Text>();
  }
}

Engine::Text* ResidueGroupView::Slot(int ind) const {
  if (ind < 0 || ind >= GroupSize) return nullptr;
  return _txtGroups[static_cast<std::size_t>(ind)].Get();
}

std::string_view ResidueGroupView::SlotText(int ind) const {
  const Engine::Text* slot = Slot(ind);
  return slot != nullptr ? std::string_view(slot->GetText()) : std::string_view();
}

bool ResidueGroupView::IsScrolling(int ind) const {
  return ind >= 0 && ind < GroupSize && _scrolls[static_cast<std::size_t>(ind)].IsActive();
}

void ResidueGroupView::DirectSetGroupItem(int ind, std::string_view val) {
  Engine::Text* slot = Slot(ind);
  if (slot == nullptr) return;
  // Killed before the write, or the next tween step would replace val.
  _scrolls[static_cast<std::size_t>(ind)].Kill();
  slot->SetText(val);
  // No digit equals -1, so the next ShowNumber is sure to write the label.
  _shown[static_cast<std::size_t>(ind)] = -1;
}

void ResidueGroupView::NumberScrollSetGroupItem(int ind, int old, int val) {
  if (Slot(ind) == nullptr) return;
  const auto slot = static_cast<std::size_t>(ind);
  _scrolls[slot].Kill();
  // Puts old into _shown before the tween reads its start there: a scroll from 3 to 7 begins at 3.
  ShowNumber(ind, old);
  const Engine::Handle<ResidueGroupView> self = Engine::HandleCast<ResidueGroupView>(Self());
  _scrolls[slot] = Engine::Tween::To(
      self, [slot](const ResidueGroupView& view) { return view._shown[slot]; },
      [ind](ResidueGroupView& view, int number) { view.ShowNumber(ind, number); }, val, ScrollSeconds);
}

// _shown starts at 0, so the empty-text test is what lets a first 0 reach a blank label.
void ResidueGroupView::ShowNumber(int ind, int number) {
  Engine::Text* slot = Slot(ind);
  if (slot == nullptr) return;
  int& shown = _shown[static_cast<std::size_t>(ind)];
  // Rasterising is keyed on the text: only a changed number touches the label.
  if (shown == number && !slot->GetText().empty()) return;
  shown = number;
  slot->SetText(std::to_string(number));
}
