// One row of the task center's long-term tab, one per task group. Its texts and button are the
// row template's own: the row has no behaviour, and showing a group leaves it as it is. Main
// thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "reward/tasks/RdmTaskGroup.h"

class LongTaskUI : public Engine::Component {
 public:
  // Scene data (the row template).
  Engine::Handle<Engine::Text> taskDes;
  Engine::Handle<Engine::Text> rewardText;
  Engine::Handle<Engine::Button> redeemBtn;
  Engine::Handle<Engine::Text> redeemBtnText;

  LongTaskUI& UpdateInfo(const RdmTaskGroup& taskGroup);
};
