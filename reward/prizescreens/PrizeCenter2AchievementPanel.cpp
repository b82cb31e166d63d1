/*
 * Opens and closes the achievement list: each showing replays the pop-in and has the live items
 * read their tasks again, so progress made since the last showing appears.
 */
#include "reward/prizescreens/PrizeCenter2AchievementPanel.h"

#include "reward/prizescreens/PopIn.h"

void PrizeCenter2AchievementPanel::BindButtonEvent() {
  if (Engine::Button* close = CloseBtnBtn.Get()) _closeClick = close->OnClick().Connect([this] { OnCloseBtnBtnClick(); });
}

void PrizeCenter2AchievementPanel::LShow() {
  PrizeCenter2AchievementPanelComponents::LShow();
  PopIn::Play(BlackImg(), BackImg());
  for (const Engine::Handle<PrizeCenter2LongTaskUI>& item : longTaskUis) {
    if (PrizeCenter2LongTaskUI* live = item.Get()) live->UpdateInfo();
  }
}

void PrizeCenter2AchievementPanel::OnCloseBtnBtnClick() { Hide(); }
