// The gift detail screen (prize mode 3): the single prize's conditions, those of the first
// cash-out item of PrizeCenterManager.singlePrizeCurrencyName, as rows made on the first show
// from giftConditionTemplate under "Back/Conditions" (named "GiftCondition_0", ...) and updated
// at every later show. The redeem button reads "REDEEM" and is interactable when every condition
// is achieved; once the single prize is redeemed ("SinglePrizeRedeemStatePrefKey" 1) it reads
// "REDEEMED" and is never interactable, and the entry strip's prize entry is hidden. Redeem runs
// the prize center's asking sequence; close hides. On squat screens (height / width below 1.44)
// the window is 0.8 of its size. Main thread only.
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "reward/prizescreens/GiftDetailConditionUI.h"
#include "reward/prizescreens/GiftDetailPanelComponents.h"
#include "ui/panels/UIManager.h"

#include <memory>
#include <vector>

class GiftDetailPanel : public GiftDetailPanelComponents, public Nubo::PanelEntry<GiftDetailPanel> {
 public:
  static constexpr const char* RedeemString = "REDEEM";
  static constexpr const char* RedeemedString = "REDEEMED";
  static constexpr const char* RowNamePrefix = "GiftCondition_";
  static constexpr float SquatRatio = 1.44f;
  static constexpr float SquatScale = 0.8f;

  std::shared_ptr<const Engine::TemplateAsset> giftConditionTemplate;

  void OnRedeemBtnBtnClick();
  void OnCloseBtnBtnClick();

  const std::vector<Engine::Handle<GiftDetailConditionUI>>& ConditionUis() const { return _conditionUis; }
  bool CanRedeem() const;

 protected:
  void Awake() override;
  void BindButtonEvent() override;
  void LShow() override;

 private:
  void MakeConditions();
  void UpdateRedeemButton();
  void ShowRedeemed();

  std::vector<Engine::Handle<GiftDetailConditionUI>> _conditionUis;
  bool _conditionsMade = false;
  float _windowScale = 1.f;
  Engine::Connection _redeemClick;
  Engine::Connection _closeClick;
};
