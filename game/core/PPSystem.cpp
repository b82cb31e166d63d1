/*
 * Keeps a list of popup tasks behind a static switch that every instance shares, so constructing
 * another PPSystem changes the mode for existing ones too.
 */
#include "game/core/PPSystem.h"

#include "framework/core/KitLog.h"
#include "framework/util/ListExtension.h"
#include "reward/redeem/RdmSdkManager.h"

PPSystem::PPSystem() : PPSystem(RdmSdkManager::IsFxOpen()) {}

PPSystem::PPSystem(bool isOpen) {
  _isOpenPpSystem = isOpen;
  Qorvin::KitLog::Log(isOpen ? "IsOpenPpSystem: True" : "IsOpenPpSystem: False");
}

PPSystem& PPSystem::CreateTask(Qorvin::QorvinAction<> init, Qorvin::QorvinAction<> execute) {
  if (!_isOpenPpSystem) return *this;
  // Stored before init runs, so init already finds the task counted.
  _tasks.push_back(PpPopupTask{std::move(execute)});
  if (init) init();
  return *this;
}

void PPSystem::PPUpdate() {
  if (!_isOpenPpSystem) return;
  // Tasks added during the pass wait for the next one: with 3 at the start, a fourth isn't run.
  // The second bound stops the loop when removals shorten the list.
  const std::size_t count = _tasks.size();
  for (std::size_t i = 0; i < count && i < _tasks.size(); ++i) {
    // A copy, so a task that removes itself does not destroy the callable it is running in.
    const Qorvin::QorvinAction<> action = _tasks[i].OnMeetCondition;
    if (action) action();
  }
}

void PPSystem::RemoveTask(int idx) {
  if (!_isOpenPpSystem) return;
  Qorvin::ListExtension::ExRemoveAt(_tasks, idx);
}
