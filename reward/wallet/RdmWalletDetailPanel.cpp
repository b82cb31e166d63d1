/*
 * Runs the wallet screen of one currency, from reading its mark to opening and closing with
 * animation. Awake takes the currency from the mark and subscribes to its balance; without a mark
 * _currencyConfig stays empty, and the card and navigation code returns early. LShow makes the
 * cards or refreshes them, while LHide shrinks the body and leaves the real end of the hide to
 * FinishHide. _hideFromClose decides there whether the hide callback runs now or is kept for the
 * wallet's return, so it has to be set before Hide.
 */
#include "reward/wallet/RdmWalletDetailPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UITweens.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmReUsePanelMark.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RdmSdkManager.h"

#include <string>

namespace {

// Tests the flag first, so that a frame on which the object is already active makes no SetActive
// call.
void KeepActive(Engine::GameObject* object) {
  if (object != nullptr && !object->ActiveSelf()) object->SetActive(true);
}

}  // namespace

void RdmWalletDetailPanel::Awake() {
  // The base binds the buttons and calls BindButtonEvent here, before the currency is known. Click
  // handlers therefore check _currencyConfig when they run.
  RdmWalletDetailPanelComponents::Awake();
  const auto* mark = GetGameObject().GetComponent<RdmReUsePanelMark>();
  if (mark == nullptr) {
    Engine::Log::Error("RdmWalletDetailPanel on '" + GetGameObject().Path() +
                       "' has no RdmReUsePanelMark: it cannot tell which currency it shows");
    return;
  }
  _currencyConfig = CurrencyManager::GetCurrencyConfig(mark->currencyName);
  // The callback holds a plain this, so the connection is kept in _balance and cut in OnDestroy.
  // The text is looked up on each change, and a missing widget just skips the update.
  _balance = CurrencyManager::OnCoinChanged(
      [this](float balance) {
        if (Engine::Text* amount = PaypalPointAmountText()) {
          amount->SetText("$" + CurrencyManager::CovertToDisplayString(balance));
        }
      },
      mark->currencyName);
}

void RdmWalletDetailPanel::OnDestroy() { _balance.Disconnect(); }

void RdmWalletDetailPanel::BindButtonEvent() {
  // Stores each connection in the member passed by reference. A button that was not found is
  // skipped, and its connection stays as it was.
  const auto bind = [](const Engine::Handle<Engine::Button>& button, Engine::Connection& connection, auto handler) {
    if (Engine::Button* live = button.Get()) connection = live->OnClick().Connect(handler);
  };
  bind(CloseBtnBtn, _closeClick, [this] { OnCloseBtnBtnClick(); });
  bind(RulesBtnBtn, _rulesClick, [this] { OnRulesBtnBtnClick(); });
  bind(CashOutBtnBtn, _cashOutClick, [this] { OnCashOutBtnBtnClick(); });
  bind(ExchangeBtnBtn, _exchangeClick, [this] { OnExchangeBtnBtnClick(); });
  bind(MoreRedeemedBtnBtn, _moreRedeemedClick, [this] { OnMoreRedeemedBtnBtnClick(); });
}

// Runs every frame, so the card layout and the amount come back on if something else switches them
// off.
void RdmWalletDetailPanel::Update() {
  if (Engine::Image* layout = RedeemCardLayoutImg()) KeepActive(&layout->GetGameObject());
  if (Engine::Text* amount = PaypalPointAmountText()) KeepActive(&amount->GetGameObject());
}

void RdmWalletDetailPanel::LShow() {
  RdmWalletDetailPanelComponents::LShow();
  // A shrink still running from LHide would fight the new pop and could end in FinishHide, closing
  // the wallet that was just opened.
  StopAnimations();
  if (Engine::Image* black = BlackImg()) {
    black->SetAlpha(0.f);
    Engine::UITweens::Fade(*black, BlackAlpha, FadeSeconds);
  }
  if (Engine::Image* back = BackImg()) {
    Engine::GameObject& body = back->GetGameObject();
    body.SetLocalScale({0.f, 0.f, 1.f});
    // With height / width, a 2048 by 1536 screen gives 1.33 and the body grows to 0.8; 1920 by
    // 1080 gives 1.78 and it grows to 1. A ratio of exactly 1.4 also gets full size.
    const float scale = RdmSdkManager::Ratio() < SquatRatio ? SquatScale : 1.f;
    Engine::TweenLocalScale(body, scale, ScaleSeconds).SetEase(Engine::Ease::OutBack);
  }
  // An empty list means that no card has been made yet, so a show that found no items or no
  // template is tried again on the next one.
  if (_redeemCardUis.empty()) {
    MakeCards();
  } else {
    UpdateCardInfo();
  }
}

void RdmWalletDetailPanel::MakeCards() {
  if (!_currencyConfig) return;
  Engine::Image* layout = RedeemCardLayoutImg();
  if (layout == nullptr || redeemCardTemplate == nullptr) {
    Engine::Log::Error("RdmWalletDetailPanel on '" + GetGameObject().Path() +
                       "' has no card layout or card template: no cards are shown");
    return;
  }
  const std::vector<RdmNS::RdmItem>& items = _currencyConfig->GetItems();
  for (std::size_t index = 0; index < items.size(); ++index) {
    Engine::GameObject* made = Engine::GameObject::Instantiate(*redeemCardTemplate, &layout->GetGameObject());
    RedeemCardUI* card = made != nullptr ? made->GetComponent<RedeemCardUI>() : nullptr;
    if (card == nullptr) {
      Engine::Log::Error("RdmWalletDetailPanel: the card template makes no RedeemCardUI");
      // Removes the object just made, so that no widget without a RedeemCardUI stays in the
      // layout.
      if (made != nullptr) Engine::GameObject::DestroyImmediate(made->Self());
      return;
    }
    made->SetName(CardNamePrefix + std::to_string(index));
    // The position in the item list is the card's identity together with the currency, and it also
    // gives the name: the third item gets index 2 and "RedeemCard_2".
    card->InitCard(items[index], _currencyConfig->currencyName, static_cast<std::int32_t>(index));
    _redeemCardUis.emplace_back(card);
  }
}

void RdmWalletDetailPanel::UpdateCardInfo() {
  for (const Engine::Handle<RedeemCardUI>& card : _redeemCardUis) {
    // The handles do not keep the cards alive, so a destroyed card is skipped.
    if (RedeemCardUI* live = card.Get()) live->UpdateInfo();
  }
}

void RdmWalletDetailPanel::OnCloseBtnBtnClick() {
  // Set before Hide because FinishHide reads it once the body has shrunk.
  _hideFromClose = true;
  Hide();
}

void RdmWalletDetailPanel::LHide() {
  StopAnimations();
  if (Engine::Image* black = BlackImg()) Engine::UITweens::Fade(*black, 0.f, FadeSeconds);
  Engine::Image* back = BackImg();
  // With no body to shrink, no tween would ever call FinishHide, so the hide ends at once.
  if (back == nullptr) {
    FinishHide();
    return;
  }
  // The panel may be destroyed during the shrink. The callback looks it up through the handle, and
  // the cast of a null pointer gives null.
  const Engine::Handle<Engine::Component> self = Self();
  Engine::TweenLocalScale(back->GetGameObject(), 0.f, ScaleSeconds).SetEase(Engine::Ease::InBack).OnComplete([self] {
    if (auto* wallet = dynamic_cast<RdmWalletDetailPanel*>(self.Get())) wallet->FinishHide();
  });
}

void RdmWalletDetailPanel::FinishHide() {
  // The callback belongs to the player's close; a hide for another screen keeps it for later.
  if (_hideFromClose) {
    // The base LHide is called only here, after the animation, and not at the start of this
    // class's LHide.
    RdmWalletDetailPanelComponents::LHide();
  } else {
    GetGameObject().SetActive(false);
  }
}

// Each kill names the object its tween was started on: the image for the fade, the game object for
// the scale. Change both sides together, or old tweens survive.
void RdmWalletDetailPanel::StopAnimations() {
  if (Engine::Image* black = BlackImg()) Engine::Tween::KillTarget(black->Self());
  if (Engine::Image* back = BackImg()) Engine::Tween::KillTarget(back->GetGameObject().Self());
}

void RdmWalletDetailPanel::OnRulesBtnBtnClick() { ShowInstead(RulesPanelType); }

void RdmWalletDetailPanel::OnCashOutBtnBtnClick() { ShowInstead(CashNotEnoughPanelType); }

void RdmWalletDetailPanel::OnExchangeBtnBtnClick() { ShowInstead(CashNotEnoughPanelType); }

void RdmWalletDetailPanel::ShowInstead(std::string_view panelType) {
  // A tap is dropped when the wallet has no currency or isShowIng is false.
  if (!_currencyConfig || !isShowIng) return;
  const CurrencyName currency = _currencyConfig->currencyName;
  // Checked before anything is changed, so a missing panel leaves the wallet open with its
  // callback untouched.
  if (!RdmReusePanelManager::HasPanel(panelType, currency)) {
    Engine::Log::Error("RdmWalletDetailPanel: no " + std::string(panelType) + " for " + std::string(ToName(currency)) +
                       " in the scene");
    return;
  }
  // Saved before the hide, so that the later Show can attach the same callback again.
  _onPanelHideAction = GetOnPanelHideAction;
  _hideFromClose = false;
  Hide();
  const Engine::Handle<Engine::Component> self = Self();
  RdmReusePanelManager::GetPanel(panelType, currency).Show({}).OnPanelHide([self](const std::any&) {
    auto* wallet = dynamic_cast<RdmWalletDetailPanel*>(self.Get());
    if (wallet == nullptr) return;
    wallet->Show({}).OnPanelHide(wallet->_onPanelHideAction);
  });
}

void RdmWalletDetailPanel::OnMoreRedeemedBtnBtnClick() {
  if (!_currencyConfig) return;
  const CurrencyName currency = _currencyConfig->currencyName;
  if (!RdmReusePanelManager::HasPanel(RedeemedListPanelType, currency)) {
    Engine::Log::Error("RdmWalletDetailPanel: no " + std::string(RedeemedListPanelType) + " for " +
                       std::string(ToName(currency)) + " in the scene");
    return;
  }
  // The wallet is not hidden here, so there is no callback to keep and no return to arrange.
  RdmReusePanelManager::GetPanel(RedeemedListPanelType, currency).Show({});
}
