/*
 * Writes the level number and the band picture to their widgets, skipping whichever one its handle
 * no longer finds.
 */
#include "game/views/MoneyStringView.h"

#include <string>

#include "game/views/GameViewAssets.h"

void MoneyStringView::SetTxtMoneyStrNum(int num) {
  if (Engine::Text* label = txtMoneyStrNum.Get()) label->SetText(std::to_string(num));
}

void MoneyStringView::SetMoneyStringTex(int monIdx) {
  if (Engine::Image* band = imgMoneyString.Get()) band->SetSprite(GameViewAssets::Texture("MoneyString/" + std::to_string(monIdx)));
}
