// The card widget of a wallet: one cash-out item of the redeem module with its value and REDEEM
// button, and, for a currency cashed out by countdown order, the running order with its deadline
// and video count. States (UpdateInfo): order running (the order's widgets only); redeemed (the
// redeemed text only); cash complete (REDEEM, interactable, white); otherwise (REDEEM, not
// interactable, grey: tinted, and drawn with greyMaterial when the scene gives one).
//
// REDEEM on a `Task` currency opens the currency's card detail screen with {item, index}. On a
// `CountDownTask` currency it asks for the account, then stores it, takes the card's value off
// the balance at once and starts the card's countdown order (RdmTaskManager); every frame while
// the order runs the widget shows it and ends it: enough videos deliver it (card redeemed), a
// passed deadline refunds the value in full. The preferences-store integer currency name + index
// + "ActiveOrder" ("Amazon0ActiveOrder") is 1 while the card's order runs, so InitCard after a
// restart picks the stored order up again; an ended order is removed from storage at once.
//
// Needs the task manager, the card manager and the redeem manager of the scene for REDEEM and
// the order (their absence is logged and nothing is changed). Main thread only.
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/cards/RdmRedeemCardConfig.h"
#include "reward/common/CurrencyName.h"
#include "reward/tasks/RedeemActiveTask.h"
#include "sdk/redeem/RdmConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct RedeemAccount;

class RedeemCardUI : public Engine::Component {
 public:
  static constexpr const char* ActiveOrderPostStr = "ActiveOrder";
  static constexpr const char* RedeemString = "REDEEM";
  static constexpr const char* OrderDeliveryTimePrefix = "Order Delivery Time: <color=#FF5B00>";
  static constexpr const char* OrderDeliveryTimeSuffix = "</color>";
  static constexpr const char* OrderDeliveryDesFormat = "You Must Watch {0} videos to activate order";
  static constexpr Engine::Color ActiveColor = Engine::Color::White();
  static constexpr Engine::Color InactiveBackColor{0.8f, 0.8f, 0.8f, 1.f};
  static constexpr Engine::Color InactiveTextColor{0.86f, 0.86f, 0.86f, 1.f};

  // Scene data: the widget's parts.
  Engine::Handle<Engine::Text> cashText;
  Engine::Handle<Engine::Button> button;
  Engine::Handle<Engine::Text> buttonText;
  Engine::Handle<Engine::Image> redeemBtnBack;
  Engine::Handle<Engine::GameObject> orderDeliveryTaskContent;
  Engine::Handle<Engine::Text> successRedeemText;
  Engine::Handle<Engine::Text> orderDeliveryTimeText;
  Engine::Handle<Engine::Image> taskProgressFillImage;
  Engine::Handle<Engine::Text> orderDeliveryDesText;
  Engine::Handle<Engine::Text> progressFillText;
  // The look of the back image while the cash is short (optional).
  std::shared_ptr<const Engine::Material> greyMaterial;

  // Binds the widget to the card of that currency and index (picking up its running order when
  // "ActiveOrder" says one runs) and refreshes it.
  RedeemCardUI& InitCard(const RdmNS::RdmItem& item, CurrencyName currencyName, std::int32_t index);
  RedeemCardUI& UpdateInfo();

  // The card's "ActiveOrder" integer (0 when never set).
  int GetCountDownTaskState() const;
  void SetCountDownTaskState(int value) const;
  // currency name + index + "ActiveOrder".
  std::string ActiveOrderKey() const;

  void OnRedeemClick();

  const std::shared_ptr<RedeemActiveTask>& ActiveTask() const { return activeTask; }
  const std::optional<RdmNS::RdmItem>& Item() const { return _item; }
  std::int32_t Index() const { return _index; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The card of this widget in the card manager; null without one (InitCard logs that).
  const RdmRedeemCardConfig* CardConfig() const;
  bool IsCashComplete() const;
  void StartOrder(const RedeemAccount& account);
  // Ends the running order: delivered (card redeemed) or refunded.
  void EndOrder(bool delivered);
  // Credits amount to the card's currency (negative takes it off) and shows the new balance.
  void CreditCard(float amount) const;
  void RefreshWallet() const;
  // Writes the order's deadline, videos and fill; whether its deadline has passed.
  bool ShowOrder();

  std::shared_ptr<RedeemActiveTask> activeTask;
  std::optional<RdmNS::RdmItem> _item;
  CurrencyName _currencyName = CurrencyName::USD;
  std::int32_t _index = 0;
  // The account form asked for by this widget's REDEEM and not answered yet.
  bool _awaitingAccount = false;
  Engine::Connection _click;
};
