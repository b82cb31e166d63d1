// The start scene's first component: before its first frame it registers the two game phases,
// fetches the framework modules and the player record (GameManager::InitMgr) and starts the
// loading phase. Main thread only.
#pragma once

#include "platform/engine/Component.h"

class GameEntry : public Engine::Component {
 protected:
  void Start() override;
};
