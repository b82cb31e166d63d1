/*
 * Builds the notice's sentence once, in Awake, from the redeem module's cash-out value. Showing
 * runs the base step first and then the opening animation. Hiding starts the closing animation,
 * and the base hide step waits for its callback, which reaches it through FinishHide.
 */
#include "reward/submit/RedeemCashNotEnoughPanel.h"

#include "platform/log/Log.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/submit/NoticeTweens.h"

#include <stdexcept>

std::string RedeemCashNotEnoughPanel::Description(std::string_view cashOutValue) {
  return "At least $" + std::string(cashOutValue) + " to cash out!\nEnjoy it!";
}

void RedeemCashNotEnoughPanel::Awake() {
  RedeemCashNotEnoughPanelComponents::Awake();
  Engine::Text* description = DesText();
  if (description == nullptr) return;
  try {
    description->SetText(Description(RdmSdkManager::PPCashOutValue()));
  } catch (const std::out_of_range&) {
    Engine::Log::Error("RedeemCashNotEnoughPanel on '" + GetGameObject().Path() +
                       "': the redeem module lists no USD card yet, the description keeps its template text");
  }
}

void RedeemCashNotEnoughPanel::BindButtonEvent() {
  if (Engine::Button* ok = OkBtnBtn.Get()) _okBtnBtnClick = ok->OnClick().Connect([this] { OnOkBtnBtnClick(); });
}

// This instance, not the one the panel manager registered: every currency's notice closes itself.
void RedeemCashNotEnoughPanel::OnOkBtnBtnClick() {
  if (isShowIng) Hide();
}

void RedeemCashNotEnoughPanel::LShow() {
  RedeemCashNotEnoughPanelComponents::LShow();
  NoticeTweens::Open(BlackImg(), BackImg());
}

void RedeemCashNotEnoughPanel::LHide() {
  // The closing animation can outlast this call, so its callback holds a handle instead of this.
  // If the handle gives null by then, the cast gives null too and FinishHide is skipped.
  const Engine::Handle<Engine::Component> self = Self();
  NoticeTweens::Close(BlackImg(), BackImg(), [self] {
    if (auto* panel = dynamic_cast<RedeemCashNotEnoughPanel*>(self.Get())) panel->FinishHide();
  });
}
