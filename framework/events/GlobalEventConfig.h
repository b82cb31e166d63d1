// The ids of the global events: the game's range starts after GamePlaceHolder, the UI's after
// UIPlaceHolder. The placeholders are never thrown.
#pragma once

#include <cstdint>

namespace Qorvin {

enum class GlobalEventConfig : std::int32_t {
  GamePlaceHolder = 0,
  DrawoutMoney = 1,
  MoneyValueUp = 2,
  ChangeBg = 3,
  ClickX10 = 4,
  CountDownOver = 5,
  PropCountDownOver = 6,
  ClickAuto = 7,
  GetGiftBox = 8,
  ChangeMoneyString = 9,
  UIPlaceHolder = 2001,
  UIClose = 2002,
};

}  // namespace Qorvin
