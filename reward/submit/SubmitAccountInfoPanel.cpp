/*
 * Runs the payout account form from showing to hand-over. LShow reads the currency from the
 * arguments and keeps it in _currencyName, which then decides wording, look, stored account and
 * the currency of a refusal box. Submitting validates the trimmed texts and passes them on as the
 * hide result, so storing them is left to whoever receives it. Widgets are tested for null before
 * use, so a missing one costs only its own part of the form.
 */
#include "reward/submit/SubmitAccountInfoPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "reward/cards/RdmRedeemManager.h"
#include "reward/cards/RedeemAccount.h"
#include "reward/submit/FormText.h"
#include "reward/submit/SubmitResultPanel.h"
#include "reward/submit/SubmitResultType.h"
#include "sdk/redeem/RdmBase.h"

#include <any>
#include <string>

namespace {

constexpr std::string_view PanelName = "SubmitAccountInfoPanel";

void SetFieldText(Engine::InputField* field, std::string_view text) {
  if (field != nullptr) field->SetText(text);
}

}  // namespace

void SubmitAccountInfoPanel::Awake() {
  SubmitAccountInfoPanelComponents::Awake();
  // The hint label is reached through the accountInput field set in the editor, as child 0, so the
  // order of that field's children matters. LShow rewrites this label for each currency.
  if (const Engine::InputField* account = accountInput.Get()) {
    if (const Engine::GameObject* hint = account->GetGameObject().GetChild(0)) {
      _Txt_AccountInputSpace = hint->GetComponent<Engine::Text>();
    }
  }
  if (_Txt_AccountInputSpace.Get() == nullptr) {
    Engine::Log::Error("SubmitAccountInfoPanel on '" + GetGameObject().Path() +
                       "': the account field has no placeholder label as its first child");
  }
}

void SubmitAccountInfoPanel::BindButtonEvent() {
  if (Engine::Button* submit = SubmitBtnBtn.Get()) {
    _submitBtnBtnClick = submit->OnClick().Connect([this] { OnSubmitBtnBtnClick(); });
  }
  if (Engine::Button* close = CloseBtnBtn.Get()) {
    _closeBtnBtnClick = close->OnClick().Connect([this] { OnCloseBtnBtnClick(); });
  }
}

void SubmitAccountInfoPanel::LShow() {
  SubmitAccountInfoPanelComponents::LShow();
  // The size test comes first because Args[0] must not be read on an empty list. The pointer form
  // of any_cast gives null for a wrong type instead of throwing, so both mistakes end in the same
  // branch below.
  const auto* currency = Args.size() == 1 ? std::any_cast<CurrencyName>(&Args[0]) : nullptr;
  if (currency == nullptr) {
    Engine::Log::Error("SubmitAccountInfoPanel on '" + GetGameObject().Path() + "' was shown with " +
                       std::to_string(Args.size()) + " arguments; it needs {CurrencyName} and does not appear");
    // The base LShow has already run, so the showing is taken back by hand: the cleared flag makes
    // both click handlers ignore input, and the inactive object is not drawn.
    isShowIng = false;
    GetGameObject().SetActive(false);
    return;
  }
  _currencyName = *currency;
  const bool payPal = _currencyName == CurrencyName::USD;
  if (Engine::Text* description = DesText()) description->SetText(payPal ? PayPalDescription : AmazonDescription);
  if (Engine::Text* hint = _Txt_AccountInputSpace.Get()) hint->SetText(payPal ? PayPalAccountHint : AmazonAccountHint);
  ApplyLook(LookIndex(_currencyName));
  // A successful submit leaves the button disabled, and the same panel is shown again later, so
  // each showing has to enable it.
  if (Engine::Button* submit = SubmitBtnBtn.Get()) submit->SetInteractable(true);
  FillFromStoredAccount();
}

void SubmitAccountInfoPanel::ApplyLook(std::size_t look) {
  SubmitLooks::ApplySprite(BackImg(), backSprites, look, PanelName, "backSprites");
  SubmitLooks::ApplySprite(CloseBtnImg(), closeBtnSprites, look, PanelName, "closeBtnSprites");
  SubmitLooks::ApplySprite(TitleImageImg(), titleIconSprites, look, PanelName, "titleIconSprites");
  SubmitLooks::ApplySprite(SubmitBtnImg(), submitSprites, look, PanelName, "submitSprites");
  SubmitLooks::ApplySprite(InputBackImg(), inputBackSprites, look, PanelName, "inputBackSprites");
  for (const Engine::Handle<Engine::InputField>* field : {&accountInput, &emailInput}) {
    if (Engine::InputField* live = field->Get()) {
      SubmitLooks::ApplySprite(live->GetGameObject().GetComponent<Engine::Image>(), inputSprites, look, PanelName,
                               "inputSprites");
    }
  }
  SubmitLooks::ApplyColor(DesText(), desTextColors, look, PanelName, "desTextColors");
}

void SubmitAccountInfoPanel::FillFromStoredAccount() {
  RdmRedeemManager* manager = RdmRedeemManager::Instance();
  if (manager == nullptr) {
    Engine::Log::Error("SubmitAccountInfoPanel: no RdmRedeemManager in the scene, the fields start empty");
  }
  // Points at the manager's own account, so it is used only within this call. It stays null
  // without a manager, which the next line treats like an unfilled account.
  const RedeemAccount* stored = manager != nullptr ? &manager->GetAccount(_currencyName) : nullptr;
  const bool filled = stored != nullptr && stored->IsFilled();
  // The conditional makes a temporary string that lives until the call returns, long enough for
  // the string_view parameter.
  SetFieldText(accountInput.Get(), filled ? stored->account : std::string());
  SetFieldText(emailInput.Get(), filled ? stored->email : std::string());
}

void SubmitAccountInfoPanel::OnSubmitBtnBtnClick() {
  if (!isShowIng) return;
  const std::string email = TrimFormText(FieldText(emailInput.Get()));
  // Returning here means a form with two bad texts reports only the e-mail; the account error
  // appears on the next submit.
  if (!RdmNS::RdmBase::CheckEmail(email)) {
    SubmitResultPanel::ShowPanel(_currencyName, SubmitResultType::EmailError);
    return;
  }
  const std::string account = TrimFormText(FieldText(accountInput.Get()));
  if (!RdmNS::RdmBase::CheckEmail(account)) {
    SubmitResultPanel::ShowPanel(_currencyName, SubmitResultType::AccountError);
    return;
  }
  if (Engine::Button* submit = SubmitBtnBtn.Get()) submit->SetInteractable(false);
  RedeemAccount handed;
  handed.account = account;
  handed.email = email;
  Hide(std::any(std::move(handed)));
}

void SubmitAccountInfoPanel::OnCloseBtnBtnClick() {
  if (isShowIng) Hide();
}
