// The band around the note stack: its picture ("MoneyString/1" to "/9") and the money value
// level as a number. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class MoneyStringView : public Engine::Component {
 public:
  Engine::Handle<Engine::Image> imgMoneyString;
  Engine::Handle<Engine::Text> txtMoneyStrNum;

  void SetTxtMoneyStrNum(int num);
  void SetMoneyStringTex(int monIdx);
};
