// One progress row of the card detail screen: a task's description, its "(count/target)" text
// in red or green and a fill of count over target. The row shows either a live task of the task
// manager, read again by id at every refresh, or a task made for it (the card's cash condition),
// which it keeps. The editor links the three widgets. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/tasks/RdmTask.h"

#include <optional>
#include <string>

class CardSubTaskProgressUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Text> desText;
  Engine::Handle<Engine::Text> progressPercentText;
  Engine::Handle<Engine::Image> progressFill;

  // A task of the task manager (RdmTaskManager::GetTask): the row follows it by id.
  CardSubTaskProgressUI& Init(RdmTask& task);
  // A task made for this row: the row keeps the copy.
  CardSubTaskProgressUI& Init(RdmTask&& task);
  // Writes the description, the progress text and the fill. A live task whose id the task
  // manager no longer knows throws like RdmTaskManager::GetTask.
  CardSubTaskProgressUI& UpdateInfo();

  // The task the row shows now (for tests and scripts); null before Init.
  RdmTask* Task();

 private:
  std::optional<std::string> _liveTaskId;
  std::optional<RdmTask> _ownTask;
};
