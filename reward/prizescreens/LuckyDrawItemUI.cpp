/*
 * Copies a prize into the item, then shows its sprites and name on whichever widgets are still
 * live.
 */
#include "reward/prizescreens/LuckyDrawItemUI.h"

void LuckyDrawItemUI::UpdateInfo(const PrizeConfig& config) {
  prizeConfig = config;
  if (Engine::Image* prize = prizeIconImage.Get()) prize->SetSprite(config.prizeSprite);
  if (Engine::Image* puzzle = puzzleIconImage.Get()) puzzle->SetSprite(config.puzzleSprite);
  if (Engine::Text* name = prizeNameText.Get()) name->SetText(config.prizeName);
}
