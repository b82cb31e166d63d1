// The cash-out rules of a wallet: a dimmed backdrop and a box with three numbered paragraphs and
// a close button. The scene holds one per currency (marked by an RdmReUsePanelMark); the wallet
// takes its own from the reusable panel manager and shows it with no arguments (the static entry
// points reach the one instance the panel manager registered, the scene's last). The text is
// fixed when the panel is created (its first show), with the first USD card's value as the
// cash-out standard; paragraphs are separated by an empty line, every line break a carriage
// return and a line feed. Without a USD card yet it keeps the template's text (logged). Opening
// and closing animate as NoticeTweens; the panel counts as hidden at once, its hide callback runs
// when the box has shrunk away. Scaled time; main thread only.
#pragma once

#include "platform/engine/Signal.h"
#include "reward/submit/RedeemRulesPanelComponents.h"
#include "ui/panels/UIManager.h"

#include <string>
#include <string_view>

class RedeemRulesPanel : public RedeemRulesPanelComponents, public Nubo::PanelEntry<RedeemRulesPanel> {
 public:
  // The rules for a cash-out value text ("10.00").
  static std::string Description(std::string_view cashOutValue);

  void OnCloseBtnBtnClick();

 protected:
  void Awake() override;
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;

 private:
  void FinishHide() { RedeemRulesPanelComponents::LHide(); }

  Engine::Connection _closeBtnBtnClick;
};
