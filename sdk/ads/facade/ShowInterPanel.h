// The 3-2-1-0 notice before an interstitial: opening it while the facade knows an interstitial
// is loaded fades the dimmer to 0.8 over 0.3 s and pops "3" in over 0.2 s, then counts "2", "1",
// "0" and 1.3 s later hides itself and asks the facade to show the interstitial (which the facade
// may still refuse). Opened again while it counts, it starts over: one countdown runs at a time,
// so one interstitial is asked for. With no interstitial known it stays hidden. Scaled time;
// main thread only.
#pragma once

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"
#include "sdk/ads/facade/ShowInterPanelComponents.h"
#include "ui/panels/UIManager.h"

namespace PlovexNS {

class ShowInterPanel : public ShowInterPanelComponents, public Nubo::PanelEntry<ShowInterPanel> {
 public:
  static constexpr float BlackAlpha = 0.8f;
  static constexpr float FadeSeconds = 0.3f;
  static constexpr float PopSeconds = 0.2f;

 protected:
  void LShow() override;

 private:
  void StartCountDown();
  Engine::Routine CountDown();

  Engine::RoutineHandle _countDown;
};

}  // namespace PlovexNS
