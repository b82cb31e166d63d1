// What both lucky draws share: the ring of items with the highlight box ("Back/SelectBox"; it
// and the items are placed by anchored positions about their parents' centres), the start
// button ("Back/StartDrawBtn") that asks for a rewarded video and, once it has paid out, runs
// one draw (LuckyDrawRoutine) with the button not interactable, and the close button
// ("CloseBtn"). Showing pops the board in, makes the start button interactable, puts the box on
// item 0 and lets the items update; hiding deactivates the panel, which ends a running draw:
// nothing is paid, and a video reward that arrives for an earlier showing starts nothing. The
// two panels differ in their items, how they ask for the video and how they pay (the hooks
// below). Scaled time (a video pauses the draw's clock); main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Signal.h"
#include "platform/routine/RoutineRunner.h"
#include "reward/prizescreens/LuckyDrawPanelComponents.h"

#include <cstdint>

class LuckyDrawPanel : public LuckyDrawPanelComponents {
 public:
  void OnStartDrawBtnBtnClick();
  void OnCloseBtnBtnClick();

  // A draw is running now.
  bool IsDrawing() const { return _draw.IsRunning(); }
  // The ring item the highlight box is on (-1 before the first show).
  int SelectedItem() const { return _selected; }

 protected:
  void BindButtonEvent() override;
  void LShow() override;

  // The ring, in order; items past ItemCount() take no part.
  virtual int ItemCount() const = 0;
  virtual Engine::GameObject* ItemObject(int index) const = 0;
  // Every item shows what it offers now.
  virtual void UpdateItems() = 0;
  // Asks for the rewarded video; `afterVideo` runs the draw once it has paid out.
  virtual void RequestVideo(Qorvin::QorvinAction<> afterVideo) = 0;
  // Pays the item the draw stopped on; the start button stays off until the panel says.
  virtual void OnDrawResult(int index) = 0;

  void SetStartInteractable(bool interactable);

 private:
  void RunDraw(std::uint64_t showing);
  void MoveSelectBox(int index);

  Engine::RoutineHandle _draw;
  int _selected = -1;
  // Counts showings, so a video that pays out after the panel closed starts no draw.
  std::uint64_t _showing = 0;
  Engine::Connection _startClick;
  Engine::Connection _closeClick;
};
