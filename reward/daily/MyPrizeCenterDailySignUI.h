// One day of the single-prize center's sign-in calendar: "Day n", the day's reward ("X" and the
// redeem facade's current amount for the day's currency and occasion, asked anew at every
// update), greyed while locked and ticked once signed. The day's currency and occasion are scene
// data. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"
#include "reward/daily/DailyClass.h"

class MyPrizeCenterDailySignUI : public Engine::Component {
 public:
  // Scene data.
  Engine::Handle<Engine::Image> checkImg;
  Engine::Handle<Engine::Image> valueBackImg;
  Engine::Handle<Engine::Image> prizeIconImg;
  Engine::Handle<Engine::Text> valueText;
  Engine::Handle<Engine::Text> dayText;
  CurrencyName currencyName = CurrencyName::GIFT;
  RdmEventName eventName = RdmEventName::GiftRv;

  DailyClass daily;

  void UpdateInfo(const DailyClass& day);
};
