/*
 * Composes the three numbered cash-out rules around one value and puts them in the description
 * label when the panel is created. Later showings only animate the box, so a changed cash-out
 * value does not reach a panel that already exists.
 */
#include "reward/submit/RedeemRulesPanel.h"

#include "platform/log/Log.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/submit/FormText.h"
#include "reward/submit/NoticeTweens.h"

#include <stdexcept>

namespace {

constexpr std::string_view ParagraphBreak = "\r\n\r\n";

}  // namespace

std::string RedeemRulesPanel::Description(std::string_view cashOutValue) {
  // The first rule keeps "reward will" and "be obtained" on one line each.
  std::string rules = "1. Cash reward";
  rules.append(NoBreakSpace).append("will be").append(NoBreakSpace).append("obtained when assigned level passed.");
  rules.append(ParagraphBreak);
  rules.append(
      "2. Cash reward will continue to accumulate, and can be cashed out or exchange Amazon Gift Card when the total "
      "cash reward balance reaches ");
  rules.append(cashOutValue).append(" USD.");
  rules.append(ParagraphBreak);
  rules.append(
      "3. The cash reward can be cashed out by PayPal or exchange Amazon Gift Card after it reaches the cash-out "
      "standard.");
  return rules;
}

void RedeemRulesPanel::Awake() {
  RedeemRulesPanelComponents::Awake();
  Engine::Text* description = DesText();
  if (description == nullptr) return;
  // The value is fetched before SetText runs, so when it throws, the label has not been touched
  // and creation of the panel goes on normally.
  try {
    description->SetText(Description(RdmSdkManager::PPCashOutValue()));
  } catch (const std::out_of_range&) {
    Engine::Log::Error("RedeemRulesPanel on '" + GetGameObject().Path() +
                       "': the redeem module lists no USD card yet, the rules keep their template text");
  }
}

void RedeemRulesPanel::BindButtonEvent() {
  if (Engine::Button* close = CloseBtnBtn.Get()) {
    _closeBtnBtnClick = close->OnClick().Connect([this] { OnCloseBtnBtnClick(); });
  }
}

void RedeemRulesPanel::OnCloseBtnBtnClick() {
  // The flag keeps a click that lands while the box is still shrinking from starting a second
  // hide.
  if (isShowIng) Hide();
}

void RedeemRulesPanel::LShow() {
  RedeemRulesPanelComponents::LShow();
  NoticeTweens::Open(BlackImg(), BackImg());
}

void RedeemRulesPanel::LHide() {
  const Engine::Handle<Engine::Component> self = Self();
  NoticeTweens::Close(BlackImg(), BackImg(), [self] {
    // FinishHide names the base class's LHide explicitly. Calling the virtual LHide here would
    // start the closing animation again instead of ending the hide.
    if (auto* panel = dynamic_cast<RedeemRulesPanel*>(self.Get())) panel->FinishHide();
  });
}
