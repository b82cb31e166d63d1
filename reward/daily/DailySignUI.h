// One day of the main sign-in calendar: its tick when signed, its claim button while it is
// today's to sign (the calendar's sign-in), and the labels the scene writes. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/daily/DailyClass.h"

class DailySignUI : public Engine::Component {
 public:
  // Scene data.
  Engine::Handle<Engine::Image> checkImg;
  Engine::Handle<Engine::Button> claimBtn;
  Engine::Handle<Engine::Text> coinValueText;
  Engine::Handle<Engine::Text> dayText;

  DailyClass daily;

  // Lock: no tick, no claim button; Got: the tick; ToGet: the claim button.
  void UpdateInfo(const DailyClass& day);
};
