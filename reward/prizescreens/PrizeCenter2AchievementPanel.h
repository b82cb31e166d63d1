// The single-prize center's achievements: the long tasks (PrizeCenter2LongTaskUI, scene data),
// each updated when the panel shows; the close button hides it. It pops in over a dimmer (the
// window from 0 to full size, 0.4 s, OutBack). Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "reward/prizescreens/PrizeCenter2AchievementPanelComponents.h"
#include "reward/prizescreens/PrizeCenter2LongTaskUI.h"
#include "ui/panels/UIManager.h"

#include <vector>

class PrizeCenter2AchievementPanel : public PrizeCenter2AchievementPanelComponents,
                                     public Nubo::PanelEntry<PrizeCenter2AchievementPanel> {
 public:
  std::vector<Engine::Handle<PrizeCenter2LongTaskUI>> longTaskUis;

  void OnCloseBtnBtnClick();

 protected:
  void BindButtonEvent() override;
  void LShow() override;

 private:
  Engine::Connection _closeClick;
};
