// The notice shown when a wallet's cash-out is asked for before the balance reaches a card: a
// dimmed backdrop and a box saying how much is needed, with an OK button that closes it. The
// scene holds one per currency (marked by an RdmReUsePanelMark); the wallet takes its own from
// the reusable panel manager and shows it with no arguments (the static entry points reach the
// one instance the panel manager registered, the scene's last). The description is fixed when the
// panel is created (its first show): "At least $<first USD card's value> to cash out!" and, on a
// second line, "Enjoy it!"; without a USD card yet it keeps the template's text (logged). Opening
// and closing animate as NoticeTweens; the panel counts as hidden at once, its hide callback runs
// when the box has shrunk away. Scaled time; main thread only.
#pragma once

#include "platform/engine/Signal.h"
#include "reward/submit/RedeemCashNotEnoughPanelComponents.h"
#include "ui/panels/UIManager.h"

#include <string>
#include <string_view>

class RedeemCashNotEnoughPanel : public RedeemCashNotEnoughPanelComponents,
                                 public Nubo::PanelEntry<RedeemCashNotEnoughPanel> {
 public:
  // The description for a cash-out value text ("10.00").
  static std::string Description(std::string_view cashOutValue);

  void OnOkBtnBtnClick();

 protected:
  void Awake() override;
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;

 private:
  void FinishHide() { RedeemCashNotEnoughPanelComponents::LHide(); }

  Engine::Connection _okBtnBtnClick;
};
