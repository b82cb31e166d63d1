/*
 * Drives one wallet card from display to cash-out. InitCard stores the card's identity and takes
 * up a running order, and UpdateInfo then draws the state that follows from activeTask and the
 * card configuration. A click opens either the detail screen or the account form, whose answer
 * reaches StartOrder. From then on Update polls the order through ShowOrder and closes it with
 * EndOrder. The shared activeTask pointer decides the branch everywhere, so it must be set or
 * reset before UpdateInfo is called.
 */
#include "reward/wallet/RedeemCardUI.h"

#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "reward/cards/RdmRedeemCardConfigManager.h"
#include "reward/cards/RdmRedeemManager.h"
#include "reward/cards/RedeemAccount.h"
#include "reward/common/RdmSolutionExtend.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/submit/SubmitAccountInfoPanel.h"
#include "reward/tasks/RdmTaskManager.h"
#include "reward/wallet/RdmWalletDetailPanel.h"
#include "reward/wallet/RedeemCardDetailPanel.h"
#include "reward/wallet/WalletText.h"

#include <any>
#include <string>

namespace {

// Writes only on a change, so repeated UpdateInfo calls do not activate an object that is already
// in the wanted state.
void SetShown(Engine::GameObject* object, bool shown) {
  if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Gives null for a handle with no live widget, which SetShown ignores, so a scene may leave parts
// unset.
template <class T>
Engine::GameObject* ObjectOf(const Engine::Handle<T>& handle) {
  T* live = handle.Get();
  return live != nullptr ? &live->GetGameObject() : nullptr;
}

}  // namespace

void RedeemCardUI::Awake() {
  if (Engine::Button* redeem = button.Get()) _click = redeem->OnClick().Connect([this] { OnRedeemClick(); });
}

RedeemCardUI& RedeemCardUI::InitCard(const RdmNS::RdmItem& item, CurrencyName currencyName, std::int32_t index) {
  _item = item;
  _currencyName = currencyName;
  _index = index;
  // The widget may be bound again to another card, whose order must not be mixed with the previous
  // one.
  activeTask.reset();
  if (CardConfig() == nullptr) Engine::Log::Error("RedeemCardUI: no card configuration for " + ActiveOrderKey());
  if (GetCountDownTaskState() == 1) {
    // Without the manager the stored state stays 1, so a later InitCard can still take the order
    // up.
    if (RdmTaskManager* tasks = RdmTaskManager::Instance()) {
      activeTask = tasks->GetActiveOrderTask(_currencyName, _index);
    } else {
      Engine::Log::Error("RedeemCardUI: the order of card " + ActiveOrderKey() +
                         " runs but there is no RdmTaskManager");
    }
  }
  return UpdateInfo();
}

// Changing this format would lose running orders after a restart: InitCard would read 0 under the
// new key.
std::string RedeemCardUI::ActiveOrderKey() const {
  return std::string(ToName(_currencyName)) + std::to_string(_index) + ActiveOrderPostStr;
}

int RedeemCardUI::GetCountDownTaskState() const { return Engine::Prefs::GetInt(ActiveOrderKey(), 0); }

void RedeemCardUI::SetCountDownTaskState(int value) const { Engine::Prefs::SetInt(ActiveOrderKey(), value); }

const RdmRedeemCardConfig* RedeemCardUI::CardConfig() const {
  const RdmRedeemCardConfigManager* cards = RdmRedeemCardConfigManager::Instance();
  return cards != nullptr ? cards->GetRdmRedeemCardConfig(_currencyName, _index) : nullptr;
}

// The cash check reads the module's item; a module that does not list it (closed, or a shorter
// list since) leaves the card incomplete rather than failing the frame.
bool RedeemCardUI::IsCashComplete() const {
  const RdmRedeemCardConfig* card = CardConfig();
  if (card == nullptr || RdmSdkManager::GetTargetRdmItem(_currencyName, static_cast<std::size_t>(_index)) == nullptr) {
    return false;
  }
  return card->IsCashComplete();
}

RedeemCardUI& RedeemCardUI::UpdateInfo() {
  if (!_item) return *this;
  if (Engine::Text* cash = cashText.Get()) cash->SetText("$" + CurrencyManager::CovertToDisplayString(_item->value));
  // The configuration is not asked while an order runs, so redeemed is false then.
  const RdmRedeemCardConfig* card = activeTask ? nullptr : CardConfig();
  const bool redeemed = card != nullptr && card->IsRedeemed();
  // Exactly one of these three conditions is true, so button, redeemed text and order content
  // replace each other.
  SetShown(ObjectOf(button), !activeTask && !redeemed);
  SetShown(ObjectOf(successRedeemText), !activeTask && redeemed);
  SetShown(orderDeliveryTaskContent.Get(), activeTask != nullptr);
  if (activeTask) {
    ShowOrder();
    return *this;
  }
  if (redeemed) return *this;
  const bool cashComplete = IsCashComplete();
  if (Engine::Text* label = buttonText.Get()) {
    label->SetText(RedeemString);
    label->SetColor(cashComplete ? ActiveColor : InactiveTextColor);
  }
  if (Engine::Button* redeem = button.Get()) redeem->SetInteractable(cashComplete);
  if (Engine::Image* back = redeemBtnBack.Get()) {
    back->SetColor(cashComplete ? ActiveColor : InactiveBackColor);
    // Null takes off the grey material set earlier, so a card whose cash becomes complete does not
    // keep it.
    back->material = cashComplete ? nullptr : greyMaterial;
  }
  return *this;
}

void RedeemCardUI::OnRedeemClick() {
  if (!_item || activeTask) return;
  const CurrencyName currency = RdmSolutionExtend::ToEnumType<CurrencyName>(_item->currency);
  if (CurrencyManager::GetCurrencyConfig(currency).redeemTaskType != RedeemTaskType::CountDownTask) {
    // GetPanel returns a reference and cannot report a missing panel, so its presence is checked
    // first.
    if (!RdmReusePanelManager::HasPanel("RedeemCardDetailPanel", currency)) {
      Engine::Log::Error("RedeemCardUI: no card detail screen for " + std::string(ToName(currency)) + " in the scene");
      return;
    }
    RdmReusePanelManager::GetPanel<RedeemCardDetailPanel>(currency).Show({std::any(*_item), std::any(_index)});
    return;
  }
  _awaitingAccount = true;
  // The form can outlive this widget, so the callback holds a handle and not this; a destroyed
  // widget makes the cast below give null.
  const Engine::Handle<Engine::Component> self = Self();
  SubmitAccountInfoPanel::ShowPanel(currency).OnPanelHide([self](const std::any& handed) {
    auto* card = dynamic_cast<RedeemCardUI*>(self.Get());
    // One answer per request: a later hide of the same form hands nothing again.
    if (card == nullptr || !card->_awaitingAccount) return;
    card->_awaitingAccount = false;
    // The pointer form of any_cast gives null for an empty or different value, so hiding the form
    // without an account starts no order.
    if (const auto* account = std::any_cast<RedeemAccount>(&handed)) card->StartOrder(*account);
  });
}

void RedeemCardUI::StartOrder(const RedeemAccount& account) {
  if (activeTask) return;  // one order at a time per card
  RdmRedeemManager* accounts = RdmRedeemManager::Instance();
  RdmTaskManager* tasks = RdmTaskManager::Instance();
  // Both managers are checked before the first change, so a missing one leaves account, stored
  // state and balance as they were.
  if (accounts == nullptr || tasks == nullptr) {
    Engine::Log::Error("RedeemCardUI: no RdmRedeemManager or RdmTaskManager to start the order of " + ActiveOrderKey());
    return;
  }
  accounts->SetAccount(_currencyName, account.account, account.email);
  SetCountDownTaskState(1);
  activeTask = tasks->GetActiveOrderTask(_currencyName, _index);
  // The value is reserved when the order starts: a card worth 5 is credited -5 here and, if the
  // deadline passes, +5 in EndOrder. _item is set, because OnRedeemClick returns early without it.
  CreditCard(-_item->value);
  UpdateInfo();
  RefreshWallet();
}

void RedeemCardUI::CreditCard(float amount) const {
  // The popup decision of the currency's fly occasion carries the amount into the module's
  // store, as a collect would.
  RdmNS::CanShowResult carrier = RdmSdkManager::GetCanShowResult(
      _currencyName, _currencyName == CurrencyName::Amazon ? RdmEventName::FlyAm : RdmEventName::FlyPP);
  // Amount and currency replace what the popup decision brought, so its own reward is not
  // credited.
  carrier.value = amount;
  carrier.currency = std::string(ToName(_currencyName));
  CurrencyManager::AddTrueCurrency(carrier);
  // Runs after the true balance has changed, otherwise the shown balance would miss this amount.
  CurrencyManager::SyncTheDisplayCurrencyToTrue(_currencyName);
}

// Called when an order starts or is refunded, since both move the balance that other cards depend
// on. A delivery moves no money and skips it.
void RedeemCardUI::RefreshWallet() const {
  if (!RdmReusePanelManager::HasPanel("RdmWalletDetailPanel", _currencyName)) return;
  RdmReusePanelManager::GetPanel<RdmWalletDetailPanel>(_currencyName).UpdateCardInfo();
}

void RedeemCardUI::Update() {
  if (!activeTask) return;
  const bool timeOut = ShowOrder();
  // The count is tested before the deadline, so an order with 3 of 3 videos in the very frame its
  // time runs out is delivered, not refunded.
  if (activeTask->currentCount >= activeTask->TargetCount()) {
    EndOrder(true);
  } else if (timeOut) {
    EndOrder(false);
  }
}

bool RedeemCardUI::ShowOrder() {
  bool timeOut = false;
  const std::string remain = activeTask->RemainTime(timeOut);
  const std::int32_t target = activeTask->TargetCount();
  if (Engine::Text* time = orderDeliveryTimeText.Get()) {
    time->SetText(OrderDeliveryTimePrefix + remain + OrderDeliveryTimeSuffix);
  }
  if (Engine::Text* des = orderDeliveryDesText.Get()) des->SetText(WalletText::FillIn(OrderDeliveryDesFormat, target));
  if (Engine::Text* progress = progressFillText.Get()) {
    progress->SetText(std::to_string(activeTask->currentCount) + "/" + std::to_string(target));
  }
  if (Engine::Image* fill = taskProgressFillImage.Get()) {
    // A count of 1 with target 4 gives 0.25; the casts prevent integer division. A target of 0
    // shows a full bar instead of dividing by zero, and Update then ends the order as delivered.
    fill->SetFillAmount(target > 0 ? static_cast<float>(activeTask->currentCount) / static_cast<float>(target) : 1.f);
  }
  return timeOut;
}

void RedeemCardUI::EndOrder(bool delivered) {
  if (RdmTaskManager* tasks = RdmTaskManager::Instance()) {
    tasks->RemoveActiveOrderTask(_currencyName, _index);
    // Stored at once: an ended order left in storage would be taken up again, deadline and
    // all, by the card's next order after a restart.
    tasks->SaveTask();
  }
  // Must precede UpdateInfo, which would otherwise draw the order again. It also stops Update from
  // ending the same order twice.
  activeTask.reset();
  SetCountDownTaskState(0);
  if (delivered) {
    // Marked before UpdateInfo, which reads IsRedeemed to choose the redeemed text over the
    // button.
    if (const RdmRedeemCardConfig* card = CardConfig()) card->SetToRedeemed();
    UpdateInfo();
    return;
  }
  CreditCard(_item->value);
  UpdateInfo();
  RefreshWallet();
}
