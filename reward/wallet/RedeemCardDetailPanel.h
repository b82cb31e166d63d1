// The detail screen of a card of a currency cashed out through the redeem service (the scene
// holds one per currency, each marked by an RdmReUsePanelMark), shown with {RdmItem, index}: the
// card's value, one progress row for its cash condition and one per sub-task of its group
// ("TaskRow_0", ... from taskProgressUiTemplate under "Back/TaskLayout"), "Withdraw cash after
// meeting {0} condtions." with the number of rows, and the Redeem button: "Redeemed" and not
// interactable for a redeemed card, else "Redeem", interactable exactly when the card is complete.
//
// Redeem asks for the account (SubmitAccountInfoPanel); with one handed, it covers the screen
// with the waiting panel, stores the account and submits the item. The button stays not
// interactable from the tap until the answer (or until the form is closed without an account),
// so quick taps send one submission. Success marks that card redeemed, shows the lowered
// balance, refreshes the wallet's cards and shows the result box with the server's timestamp as
// the order id; failure logs the message and shows the failure box. Arguments of another shape
// are logged and the screen does not appear. Scaled time; main thread only.
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Signal.h"
#include "platform/routine/Timer.h"
#include "reward/common/CurrencyName.h"
#include "reward/wallet/RedeemCardDetailPanelComponents.h"
#include "sdk/redeem/RdmConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct RdmRedeemCardConfig;
struct RedeemAccount;

class RedeemCardDetailPanel : public RedeemCardDetailPanelComponents {
 public:
  static constexpr float StartScale = 0.1f;
  static constexpr float ScaleSeconds = 0.4f;
  static constexpr float SquatRatio = 1.4f;
  static constexpr float SquatScale = 0.8f;
  static constexpr const char* RedeemString = "Redeem";
  static constexpr const char* RedeemedString = "Redeemed";
  static constexpr const char* DetailFormat = "Withdraw cash after meeting {0} condtions.";
  static constexpr const char* TaskRowPrefix = "TaskRow_";
  static constexpr std::string_view WaitingPanelType = "WaitingPanel";

  // Scene data: one progress row (a CardSubTaskProgressUI at its root), and the Redeem button's
  // look while it is not interactable (optional).
  std::shared_ptr<const Engine::TemplateAsset> taskProgressUiTemplate;
  std::shared_ptr<const Engine::Material> greyMaterial;

  // Redeemed, or interactable exactly when the card is complete and no submission is open.
  void UpdateRedeemBtn();
  // From the Redeem tap until the submission's answer.
  bool IsSubmitting() const { return _submitting; }

  void OnCloseBtnBtnClick();
  void OnRedeemBtnBtnClick();

 protected:
  void BindButtonEvent() override;
  void LShow() override;

 private:
  bool ReadArguments();
  const RdmRedeemCardConfig* CardConfig() const;
  void MakeTaskRows();
  void RebuildLayout();
  // The card a submission is for: its answer may come after the screen shows another card.
  struct Submission {
    CurrencyName currencyName;
    std::int32_t index;
  };

  void Submit(const RedeemAccount& account);
  void Success(const Submission& submission, std::int32_t timestamp);
  void Fail(const Submission& submission, std::int64_t code, const std::string& errorMsg);
  bool Shows(const Submission& submission) const;
  static void ShowWaiting(bool shown);

  std::optional<RdmNS::RdmItem> _rdmItem;
  std::int32_t _index = 0;
  CurrencyName _currencyName = CurrencyName::USD;
  bool _submitting = false;
  // The account form asked for by this screen and not answered yet.
  bool _awaitingAccount = false;
  Engine::Timer _relayout;
  Engine::Connection _closeClick;
  Engine::Connection _redeemClick;
};
