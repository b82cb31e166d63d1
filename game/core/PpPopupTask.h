// One tap-driven popup task of the pacing system: its action runs on every accepted tap while the
// task is listed.
#pragma once

#include "framework/core/QorvinAction.h"

struct PpPopupTask {
  Qorvin::QorvinAction<> OnMeetCondition;
};
