// The stage's remaining amount as eleven digit slots, slot 0 on the left: each slot is the text
// label of the first child of the view's i-th child. A scrolling slot counts through the whole
// numbers between two digits over 0.5 s of scaled time; a new scroll or direct set of a slot
// replaces the running one. Missing slots are skipped. Main thread only.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

class ResidueGroupView : public Engine::Component {
 public:
  static constexpr int GroupSize = 11;
  static constexpr float ScrollSeconds = 0.5f;

  void InitGroup();
  void DirectSetGroupItem(int ind, std::string_view val);
  void NumberScrollSetGroupItem(int ind, int old, int val);
  // The text a slot shows now ("" for a missing slot), for tests and state dumps.
  std::string_view SlotText(int ind) const;
  // Whether the slot is still counting toward a digit.
  bool IsScrolling(int ind) const;

 private:
  Engine::Text* Slot(int ind) const;
  void ShowNumber(int ind, int number);

  std::array<Engine::Handle<Engine::Text>, GroupSize> _txtGroups;
  std::array<Engine::Tween, GroupSize> _scrolls;
  std::array<int, GroupSize> _shown{};  // the number a scrolling slot shows; -1 once set directly
};
