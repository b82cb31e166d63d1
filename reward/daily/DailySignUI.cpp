/*
 * Keeps a copy of the day and switches its tick and claim button, skipping a widget whose handle
 * is empty.
 */
#include "reward/daily/DailySignUI.h"

#include "platform/engine/GameObject.h"

void DailySignUI::UpdateInfo(const DailyClass& day) {
  daily = day;
  if (Engine::Image* check = checkImg.Get()) check->GetGameObject().SetActive(day.state == DailyRewardState::Got);
  if (Engine::Button* claim = claimBtn.Get()) claim->GetGameObject().SetActive(day.state == DailyRewardState::ToGet);
}
