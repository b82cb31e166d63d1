// The dimmed waiting screen with a spinning wheel, shown while a redeem request is under way:
// the "Spin" image turns by -200 degrees per second of scaled frame time while the panel is
// active. Main thread only.
#pragma once

#include "game/views/WaitingPanelComponents.h"
#include "ui/panels/UIManager.h"

class WaitingPanel : public WaitingPanelComponents, public Nubo::PanelEntry<WaitingPanel> {
 public:
  static constexpr float SpinDegreesPerSecond = -200.f;

 protected:
  void Update() override;
};
