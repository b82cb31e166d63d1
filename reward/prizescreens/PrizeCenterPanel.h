// The puzzle prize center (prize mode 1): a row per prize of PrizeCenterManager.prizeConfigs in
// list order (made from prizeProgressUiTemplate under "PrizeCentent/PrizeMask/PrizeContent" as
// needed, named "PrizeProgress_0", ...), and in the piece area as many distinct random prizes as
// there are puzzle piece items, drawn anew at every update (a scene with more piece items than
// prizes leaves the extra items hidden); the list opens at its top. The lucky draw button opens PrizeLuckyDrawPanel and
// updates the center when it hides; the back button hides; the address button opens the address
// form; the rules button does nothing. Main thread only.
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "reward/prizescreens/PrizeCenterPanelComponents.h"
#include "reward/prizescreens/PrizeProgressUI.h"
#include "reward/prizescreens/PrizePuzzlePopUI.h"
#include "ui/panels/UIManager.h"

#include <memory>
#include <vector>

class PrizeCenterPanel : public PrizeCenterPanelComponents, public Nubo::PanelEntry<PrizeCenterPanel> {
 public:
  static constexpr const char* RowNamePrefix = "PrizeProgress_";

  // Scene data.
  std::shared_ptr<const Engine::TemplateAsset> prizeProgressUiTemplate;
  std::vector<Engine::Handle<PrizePuzzlePopUI>> prizePuzzlePopUis;
  // The rows made so far, in prize order.
  std::vector<Engine::Handle<PrizeProgressUI>> prizeProgressUis;

  void UpdateInfo();

  void OnLuckyDrawEntryBtnBtnClick();
  void OnBackBtnBtnClick();
  void OnAddressInputButtonBtnClick();

 protected:
  void BindButtonEvent() override;
  void LShow() override;

 private:
  PrizeProgressUI* Row(std::size_t index);
  void ScrollToTop();

  Engine::Connection _luckyDrawClick;
  Engine::Connection _backClick;
  Engine::Connection _addressClick;
};
