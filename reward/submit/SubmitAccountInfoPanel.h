// The account form of a cash-out: asks for the payout account (it must be e-mail shaped for
// every currency) and a contact e-mail address. One panel in the scene, opened by type with
// {CurrencyName}. Showing it picks the wording ("paypal" for USD, "amazon" for any other) and
// the look (0 USD, 1 any other) from the editor arrays, makes the submit button interactable and
// fills both fields from the currency's stored account when that is filled (else empties them;
// a currency without a CurrencyConfig has no account, and GetAccount's std::out_of_range reaches
// the caller of Show).
// Submit trims both texts and checks the e-mail first, then the account, with the redeem
// module's e-mail check; a refusal opens the result box (EmailError, AccountError) over the form,
// which stays open. On success the submit button turns non-interactable and the form hides,
// handing a new RedeemAccount with the trimmed texts (its currencyName left at the default: the
// opener knows its currency) to the hide callback; the form stores nothing itself. Close hides
// and hands nothing (an empty std::any). Arguments of another shape are logged and the form does
// not appear. Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "reward/common/CurrencyName.h"
#include "reward/submit/SubmitAccountInfoPanelComponents.h"
#include "reward/submit/SubmitLooks.h"
#include "ui/panels/UIManager.h"

#include <cstddef>
#include <string_view>

class SubmitAccountInfoPanel : public SubmitAccountInfoPanelComponents,
                               public Nubo::PanelEntry<SubmitAccountInfoPanel> {
 public:
  static constexpr std::string_view PayPalDescription = "Please enter your paypal account and email address.";
  static constexpr std::string_view AmazonDescription = "Please enter your amazon account and email address.";
  static constexpr std::string_view PayPalAccountHint = "PayPal Account";
  static constexpr std::string_view AmazonAccountHint = "Amazon Account";

  // One entry per look; inputSprites dresses both fields.
  SubmitLooks::Sprites backSprites;
  SubmitLooks::Sprites closeBtnSprites;
  SubmitLooks::Sprites titleIconSprites;
  SubmitLooks::Sprites submitSprites;
  SubmitLooks::Sprites inputBackSprites;
  SubmitLooks::Sprites inputSprites;
  SubmitLooks::Colors desTextColors;
  Engine::Handle<Engine::InputField> accountInput;
  Engine::Handle<Engine::InputField> emailInput;

  static std::size_t LookIndex(CurrencyName currencyName) { return currencyName == CurrencyName::USD ? 0 : 1; }

  // The currency of the current (or last) showing.
  CurrencyName Currency() const { return _currencyName; }
  // The account field's placeholder label, found when the panel is created.
  Engine::Text* AccountHint() const { return _Txt_AccountInputSpace.Get(); }

  void OnSubmitBtnBtnClick();
  void OnCloseBtnBtnClick();

 protected:
  void Awake() override;
  void BindButtonEvent() override;
  void LShow() override;

 private:
  void ApplyLook(std::size_t look);
  void FillFromStoredAccount();

  CurrencyName _currencyName = CurrencyName::USD;
  Engine::Handle<Engine::Text> _Txt_AccountInputSpace;
  Engine::Connection _submitBtnBtnClick;
  Engine::Connection _closeBtnBtnClick;
};
