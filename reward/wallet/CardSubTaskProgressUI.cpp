/*
 * Fills one progress row from either a task id or a task it owns. Each Init sets one source and
 * clears the other, then calls UpdateInfo, which gets the current task through Task and skips
 * widgets that are not linked.
 */
#include "reward/wallet/CardSubTaskProgressUI.h"

#include "reward/tasks/RdmTaskManager.h"

CardSubTaskProgressUI& CardSubTaskProgressUI::Init(RdmTask& task) {
  _liveTaskId = task.id;
  _ownTask.reset();
  return UpdateInfo();
}

CardSubTaskProgressUI& CardSubTaskProgressUI::Init(RdmTask&& task) {
  _liveTaskId.reset();
  _ownTask = std::move(task);
  return UpdateInfo();
}

RdmTask* CardSubTaskProgressUI::Task() {
  // Looked up anew on each call, so the row holds no pointer into the manager between refreshes.
  if (_liveTaskId) return &RdmTaskManager::GetTask(*_liveTaskId);
  return _ownTask ? &*_ownTask : nullptr;
}

CardSubTaskProgressUI& CardSubTaskProgressUI::UpdateInfo() {
  RdmTask* task = Task();
  if (task == nullptr) return *this;
  if (Engine::Text* des = desText.Get()) des->SetText(task->Description());
  if (Engine::Text* progress = progressPercentText.Get()) progress->SetText(task->ProgressDesText());
  if (Engine::Image* fill = progressFill.Get()) fill->SetFillAmount(task->ProgressPercent());
  return *this;
}
