// The modal gift box "GiftBoxUIForm" of the plain idle game: "FreeClick" takes 2000 x the gift
// box level, "DoubleClick" 4000 x the level (the level has already been raised when the box was
// earned), paid through the HUD controller; either closes the form, also when the payment is
// refused (overflow). Display writes both amounts on the choices; the light rays behind the box
// turn once over 5 s. Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/forms/BaseUIForm.h"

class GiftBoxUIForm : public Qorvin::CommonUI::BaseUIForm {
 public:
  static constexpr int DoubleMoneyPerLevel = 4000;
  static constexpr float LightTurnSeconds = 5.f;

  Engine::Handle<Engine::RectTransform> bgLight;
  Engine::Handle<Engine::Button> doubleClick;
  Engine::Handle<Engine::Text> freeClick;

  void Display() override;
  void OnDoubleClick();
  void OnFreeClick();
  // What the two choices pay now (from the record's gift box level).
  static int FreeAmount();
  static int DoubleAmount();

 protected:
  void Awake() override;

 private:
  void PayAndClose(int amount);
};
