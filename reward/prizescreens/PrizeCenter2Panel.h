// The single-prize center (prize mode 2): the single prize's pieces (the balance of
// PrizeCenterManager.singlePrizeCurrencyName against its first cash-out item) as "{0}/{1}" with a
// bar, and its redeem button: "REDEEM", interactable once the pieces reach the target; once the
// single prize is redeemed ("SinglePrizeRedeemStatePrefKey" 1) "REDEEMED", never interactable,
// and the entry strip's prize entry is hidden. Showing it updates it and opens the prize center
// calendar below, whose sign-ins fly toward the puzzle icon (PuzzleIcon) and refresh the center;
// while shown it also follows the displayed balance of the prize's currency, so arriving pieces
// move the bar. Buttons: lucky draw (PrizeCenter2LuckyDrawPanel), achievements
// (PrizeCenter2AchievementPanel), rules (nothing), back (hides it and the calendar), redeem (the
// prize center's asking sequence). Main thread only.
#pragma once

#include "platform/engine/Signal.h"
#include "platform/ui/RectTransform.h"
#include "reward/prizescreens/PrizeCenter2PanelComponents.h"
#include "ui/panels/UIManager.h"

class PrizeCenter2Panel : public PrizeCenter2PanelComponents, public Nubo::PanelEntry<PrizeCenter2Panel> {
 public:
  static constexpr const char* RedeemString = "REDEEM";
  static constexpr const char* RedeemedString = "REDEEMED";

  void UpdateInfo();
  // UpdateInfo of the scene's single-prize center when it is shown; nothing otherwise.
  static void RefreshShown();
  // Where the calendar's pieces fly.
  Engine::RectTransform* PuzzleIcon();

  void OnLuckyDrawEntryBtnBtnClick();
  void OnAchievementEntryBtnBtnClick();
  void OnBackBtnBtnClick();
  void OnRedeemPrizeBtnBtnClick();

 protected:
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;
  void OnDestroy() override;

 private:
  Engine::Connection _balance;
  Engine::Connection _luckyDrawClick;
  Engine::Connection _achievementClick;
  Engine::Connection _backClick;
  Engine::Connection _redeemClick;
};
