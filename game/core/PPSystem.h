// Popup pacing: the static switch between the reward-economy mode (redeem layer open when the
// pacing system was made) and the plain idle game, and the tap-driven popup tasks that run only
// with the switch on. Made once per game scene by the swipe loop. Main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "game/core/PpPopupTask.h"

#include <vector>

class PPSystem {
 public:
  // Reads the switch from the redeem facade and logs it.
  PPSystem();
  // Sets the switch from the given value instead (what the constructor does with the facade's).
  explicit PPSystem(bool isOpen);

  static bool IsOpenPpSystem() { return _isOpenPpSystem; }

  // With the switch off nothing is stored or run. Otherwise appends a task running execute on
  // every accepted tap and runs init once.
  PPSystem& CreateTask(Qorvin::QorvinAction<> init, Qorvin::QorvinAction<> execute);
  // Runs every task in list order; a task may remove itself (or others) while it runs.
  void PPUpdate();
  // Moves the last task into idx; an index past the end is logged as an error.
  void RemoveTask(int idx);
  int TaskCount() const { return static_cast<int>(_tasks.size()); }

 private:
  inline static bool _isOpenPpSystem = false;
  std::vector<PpPopupTask> _tasks;
};
