// The redeem entry strip on the game screen, shown once the redeem module has opened: the cash
// and gift-card entries (each a RdmWalletEntryBtn with a balance label; the strip itself binds
// nothing to them), the prize-center entry with its puzzle count and the task-center entry.
// When created it fits the entries (entryButtons) to the screen: 80 units lower on tall screens
// (height / width above 2), then 0.9 scale on squat ones (below 1.44). Before its first frame
// it hides the puzzle count in prize mode 3 and the prize entry once the single prize is
// redeemed ("SinglePrizeRedeemStatePrefKey" 1).
//
// The prize entry opens, by prize mode, "PrizeCenterPanel" (1), "PrizeCenter2Panel" (2) or
// "GiftDetailPanel" (3), and the task entry "TaskCenterPanel", each by class name through the
// panel manager with no arguments; a screen the scene does not hold is logged and nothing opens.
// The prize mode comes from the prize layer, which installs its source (SetPrizeModeSource);
// without one it reads 1, the prize center's default. Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/RectTransform.h"
#include "reward/wallet/RdmEntryCenterPanelComponents.h"
#include "ui/panels/UIManager.h"

#include <functional>
#include <string_view>
#include <vector>

class RdmEntryCenterPanel : public RdmEntryCenterPanelComponents, public Nubo::PanelEntry<RdmEntryCenterPanel> {
 public:
  static constexpr float TallRatio = 2.f;
  static constexpr float TallDrop = 80.f;
  static constexpr float SquatRatio = 1.44f;
  static constexpr float SquatScale = 0.9f;
  static constexpr const char* SinglePrizeRedeemStatePrefKey = "SinglePrizeRedeemStatePrefKey";
  static constexpr int DefaultPrizeMode = 1;
  static constexpr std::string_view TaskCenterPanelType = "TaskCenterPanel";

  // Scene data: the entries that fit the screen.
  std::vector<Engine::Handle<Engine::RectTransform>> entryButtons;

  // The prize center's mode from now on (an empty source: DefaultPrizeMode).
  static void SetPrizeModeSource(std::function<int()> source);
  static int PrizeMode();
  // The panel class the prize entry opens in that mode; empty for a mode that opens nothing.
  static std::string_view PrizePanelType(int prizeMode);

  // Hides the prize entry (the prize screens call it once a prize is redeemed); works before the
  // strip's first show too.
  void HidePrizeEntryBtn();

  void OnPrizeEntryBtnBtnClick();
  void OnTaskEntryBtnBtnClick();

 protected:
  void Awake() override;
  void Start() override;
  void BindButtonEvent() override;

 private:
  static void ShowByName(std::string_view panelType);

  Engine::Connection _prizeClick;
  Engine::Connection _taskClick;
  inline static std::function<int()> _prizeModeSource;
};
