// The names of the game's forms in the form manager (each also its template's name).
#pragma once

struct UIConfig {
  static constexpr const char* GAMEUINAME = "GameUIForm";
  static constexpr const char* CountDownUIForm = "CountDownUIForm";
  static constexpr const char* GiftBoxUIForm = "GiftBoxUIForm";
  static constexpr const char* GetMoneyStringUIForm = "GetMoneyStringUIForm";
};
