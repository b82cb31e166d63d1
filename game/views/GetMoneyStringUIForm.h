// The modal note band form "GetMoneyStringUIForm": shown when the band advanced (every tenth
// money value level), it shows the record's new band picture (with the level in its medallion)
// and light rays turning half a turn behind it, and closes itself after 2 s of scaled game
// time. Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/routine/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/forms/BaseUIForm.h"

class GetMoneyStringUIForm : public Qorvin::CommonUI::BaseUIForm {
 public:
  static constexpr double ShowSeconds = 2.0;

  Engine::Handle<Engine::RectTransform> bgLight;
  Engine::Handle<Engine::Image> imgGetString;

  void Display() override;

 protected:
  void Awake() override;

 private:
  Engine::Timer _closeTimer;
};
