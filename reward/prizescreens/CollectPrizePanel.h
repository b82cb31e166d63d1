// The collect prize panel, shown with {PrizeConfig, RdmNS::CanShowResult}: the prize with its
// puzzle piece, "<prize> Puzzle * <pieces>", the prize's progress ("{0}/{1}" and its bar) and
// "Collect {0} puzzles of {1} to redeem". Its callers credit the pieces right after showing it,
// so it first shows the progress before them; the get button moves the bar to the new progress
// (0.3 s), stops being interactable and hides the panel 0.4 s later. A refused answer shows the
// prize without an amount. Arguments of another shape are logged and the panel does not appear.
// Scaled time; main thread only.
#pragma once

#include "platform/engine/Signal.h"
#include "platform/routine/Timer.h"
#include "reward/prize/PrizeConfig.h"
#include "reward/prizescreens/CollectPrizePanelComponents.h"
#include "sdk/redeem/CanShowResult.h"
#include "ui/panels/UIManager.h"

#include <optional>

class CollectPrizePanel : public CollectPrizePanelComponents, public Nubo::PanelEntry<CollectPrizePanel> {
 public:
  static constexpr float FillSeconds = 0.3f;
  static constexpr float HideDelaySeconds = 0.4f;
  static constexpr float LightDegreesPerSecond = 40.f;

  void OnGetBtnBtnClick();
  // Shows the prize and its progress now; `tween` moves the bar there over FillSeconds.
  void UpdateInfo(bool tween);

  const std::optional<PrizeConfig>& Prize() const { return _prizeConfig; }
  const std::optional<RdmNS::CanShowResult>& Result() const { return _result; }

 protected:
  void Update() override;
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;

 private:
  bool ReadArguments();

  std::optional<PrizeConfig> _prizeConfig;
  std::optional<RdmNS::CanShowResult> _result;
  Engine::Timer _hideTimer;
  Engine::Connection _getClick;
};
