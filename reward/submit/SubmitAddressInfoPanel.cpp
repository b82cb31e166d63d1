/*
 * Shows the stored delivery address for editing and writes it back on submit. LShow copies six
 * optional texts into six input fields, and submitting first scans the fields for blanks, then
 * stores them in one SetAddress call and hides with true. The manager is looked up afresh on each
 * use; without one the form still opens, but submitting leaves it open with the typed texts
 * intact.
 */
#include "reward/submit/SubmitAddressInfoPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/InputField.h"
#include "reward/cards/RdmRedeemManager.h"
#include "reward/cards/RedeemAddress.h"
#include "reward/common/CurrencyName.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/submit/FormText.h"
#include "reward/submit/SubmitResultPanel.h"
#include "reward/submit/SubmitResultType.h"

#include <any>
#include <optional>
#include <string>

namespace {

void Fill(Engine::InputField* field, const std::optional<std::string>& stored) {
  if (field != nullptr) field->SetText(stored.value_or(std::string()));
}

}  // namespace

void SubmitAddressInfoPanel::Awake() {
  SubmitAddressInfoPanelComponents::Awake();
  // A 768 by 1024 screen gives about 1.33 and gets the smaller box, while 1080 by 1920 gives about
  // 1.78 and keeps the template's size. Only the box is scaled, so the backdrop still covers the
  // screen.
  if (RdmSdkManager::Ratio() < SquatRatio) {
    if (Engine::Image* back = BackImg()) back->GetGameObject().SetLocalScale({SquatScale, SquatScale, 1.f});
  }
}

void SubmitAddressInfoPanel::BindButtonEvent() {
  if (Engine::Button* submit = SubmitBtnBtn.Get()) {
    _submitBtnBtnClick = submit->OnClick().Connect([this] { OnSubmitBtnBtnClick(); });
  }
  if (Engine::Button* close = CloseBtnBtn.Get()) {
    _closeBtnBtnClick = close->OnClick().Connect([this] { OnCloseBtnBtnClick(); });
  }
}

void SubmitAddressInfoPanel::LShow() {
  SubmitAddressInfoPanelComponents::LShow();
  const RdmRedeemManager* manager = RdmRedeemManager::Instance();
  if (manager == nullptr) {
    Engine::Log::Error("SubmitAddressInfoPanel: no RdmRedeemManager in the scene, the fields start empty");
  }
  // Without a manager a default address stands in, so the fills below need no second null test and
  // also clear texts left from an earlier showing.
  const RedeemAddress stored = manager != nullptr ? manager->Address() : RedeemAddress{};
  Fill(NameInputInput(), stored.name);
  Fill(PhoneNumberInputInput(), stored.phoneNumber);
  Fill(EmailInputInput(), stored.email);
  Fill(AddressLine1InputInput(), stored.addressLine1);
  Fill(AddressLine2InputInput(), stored.addressLine2);
  Fill(CityInputInput(), stored.city);
}

void SubmitAddressInfoPanel::OnSubmitBtnBtnClick() {
  if (!isShowIng) return;
  // The scan goes by component, not by name, so a field added to the template becomes required
  // without a change here. A text of three spaces trims to nothing and is refused.
  for (const Engine::InputField* field : GetGameObject().GetComponentsInChildren<Engine::InputField>()) {
    if (TrimFormText(field->GetText()).empty()) {
      SubmitResultPanel::ShowPanel(CurrencyName::GIFT, SubmitResultType::AddressError);
      return;
    }
  }
  RdmRedeemManager* manager = RdmRedeemManager::Instance();
  if (manager == nullptr) {
    Engine::Log::Error("SubmitAddressInfoPanel: no RdmRedeemManager in the scene, the address cannot be stored");
    return;
  }
  // The argument order must match SetAddress: all six are texts, so swapping two would still
  // compile.
  manager->SetAddress(FieldText(NameInputInput()), FieldText(PhoneNumberInputInput()), FieldText(EmailInputInput()),
                      FieldText(AddressLine1InputInput()), FieldText(AddressLine2InputInput()), FieldText(CityInputInput()));
  Hide(std::any(true));
}

void SubmitAddressInfoPanel::OnCloseBtnBtnClick() {
  if (isShowIng) Hide();
}
