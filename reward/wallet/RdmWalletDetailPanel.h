// The wallet of one currency (the scene holds one per currency, each marked by an
// RdmReUsePanelMark): its display balance as "$" and the reward format, and one card widget per
// cash-out item of the redeem module, made from redeemCardTemplate under the card layout on the
// first show that finds items ("RedeemCard_0", ...) and refreshed on every later show. Opening
// fades the backdrop in and pops the body in (0.8 on squat screens, height / width below 1.4);
// closing reverses both and the hide callback runs when the body has shrunk away. The rules,
// cash-out and exchange buttons hide the wallet (its hide callback kept, not run), show the
// currency's rules panel or cash-not-enough notice, and show the wallet again with the kept
// callback once that has hidden; the more-redeemed button shows the currency's redeemed list
// over it. A missing screen of those is logged and nothing opens. Scaled time; main thread only.
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "reward/currency/CurrencyConfig.h"
#include "reward/wallet/RdmWalletDetailPanelComponents.h"
#include "reward/wallet/RedeemCardUI.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class RdmWalletDetailPanel : public RdmWalletDetailPanelComponents {
 public:
  static constexpr float BlackAlpha = 0.8f;
  static constexpr float FadeSeconds = 0.3f;
  static constexpr float ScaleSeconds = 0.4f;
  static constexpr float SquatRatio = 1.4f;
  static constexpr float SquatScale = 0.8f;
  static constexpr const char* CardNamePrefix = "RedeemCard_";
  static constexpr std::string_view RulesPanelType = "RedeemRulesPanel";
  static constexpr std::string_view CashNotEnoughPanelType = "RedeemCashNotEnoughPanel";
  static constexpr std::string_view RedeemedListPanelType = "RedeemedListPanel";

  // Scene data: the card widget (a RedeemCardUI at its root).
  std::shared_ptr<const Engine::TemplateAsset> redeemCardTemplate;

  // UpdateInfo on every card widget.
  void UpdateCardInfo();
  const std::vector<Engine::Handle<RedeemCardUI>>& RedeemCardUis() const { return _redeemCardUis; }
  // The configuration of the marked currency; none without a mark.
  const std::optional<CurrencyConfig>& Currency() const { return _currencyConfig; }

  void OnCloseBtnBtnClick();
  void OnRulesBtnBtnClick();
  void OnCashOutBtnBtnClick();
  void OnExchangeBtnBtnClick();
  void OnMoreRedeemedBtnBtnClick();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;

 private:
  void MakeCards();
  // Hides the wallet for the currency's panel of that type and shows it again after.
  void ShowInstead(std::string_view panelType);
  void StopAnimations();
  void FinishHide();

  std::optional<CurrencyConfig> _currencyConfig;
  bool _hideFromClose = false;
  Nubo::PanelHideAction _onPanelHideAction;
  std::vector<Engine::Handle<RedeemCardUI>> _redeemCardUis;
  Engine::Connection _balance;
  Engine::Connection _closeClick;
  Engine::Connection _rulesClick;
  Engine::Connection _cashOutClick;
  Engine::Connection _exchangeClick;
  Engine::Connection _moreRedeemedClick;
};
