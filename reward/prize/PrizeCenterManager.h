// The prize center's scene component: which prize center the entry strip opens (prizeMode), the
// currency of the single prize of modes 2 and 3, and the prizes of mode 1. It answers random
// prize selections, the single prize's progress, redeemed state and conditions, and runs the
// asking sequence shared by all modes: the address form, then the redeemed state, then the
// result box with a 12-digit reference. The settings "reward.prize_mode" and
// "reward.single_prize_currency", where set, override the scene's mode and currency (see
// PrizeSettings.h). GetRandomPrizeConfig with more than the prizes there are throws
// std::out_of_range; reading a target of a currency with no cash-out item throws
// std::out_of_range (RdmSdkManager::GetTargetValue). Main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "platform/engine/Component.h"
#include "reward/common/CurrencyName.h"
#include "reward/prize/PrizeConfig.h"
#include "sdk/redeem/RdmConfig.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PrizeCenterManager : public Engine::Component {
 public:
  static constexpr std::string_view SinglePrizeRedeemStatePrefKey = "SinglePrizeRedeemStatePrefKey";
  static constexpr int PuzzlePrizeMode = 1;
  static constexpr int SinglePrizeMode = 2;
  static constexpr int GiftDetailMode = 3;

  int prizeMode = PuzzlePrizeMode;
  CurrencyName singlePrizeCurrencyName = CurrencyName::GIFT;
  std::vector<PrizeConfig> prizeConfigs;

  // The component while it lives, else null.
  static PrizeCenterManager* Instance();

  // count distinct prizes drawn uniformly without repeats, in the order drawn.
  std::vector<PrizeConfig> GetRandomPrizeConfig(std::size_t count) const;

  // Mode 2: the balance of the single prize's currency, and the value of its first cash-out item.
  float SinglePrizeCurrentValue() const;
  float SinglePrizeTargetValue() const;
  // Not redeemed and the balance has reached the target.
  bool CanRedeemSinglePrize() const;
  // Mode 3: the conditions of the first cash-out item of the single prize's currency (empty
  // while the currency has no item).
  std::vector<RdmNS::RdmItemCondition> SinglePrizeConditions() const;
  // Mode 3: not redeemed and every condition achieved.
  bool CanRedeemGiftDetail() const;

  // "SinglePrizeRedeemStatePrefKey" is 1.
  static bool IsSinglePrizeRedeemed();
  static void SetSinglePrizeRedeemed();

  // The asking sequence: shows the address form; when it hides reporting success, marks the
  // prize redeemed (config.SetToRedeemed()), runs onRedeemed (screens refresh there) and shows
  // the result box {GIFT, SubmitSuccess, reference}. Failure or nothing: the prize stays as it was.
  // A scene without the form (or the box) logs an error and asks nothing (shows no box).
  static void AskForPrize(const PrizeConfig& config, Qorvin::QorvinAction<> onRedeemed = {});
  // The same for the single prize of modes 2 and 3 ("SinglePrizeRedeemStatePrefKey" set to 1).
  static void AskForSinglePrize(Qorvin::QorvinAction<> onRedeemed = {});
  // Two random integers from 100000 to 999998, one after the other: twelve digits.
  static std::string MakeSubmitReference();

  // Where settings override the scene data (set by ApplyPrizeSettings; none: the scene's values).
  static void SetModeOverride(std::optional<int> mode);
  static void SetSingleCurrencyOverride(std::optional<CurrencyName> currency);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Shows the address form and, on success, marks, calls back and shows the result box.
  static void RunAskingSequence(Qorvin::QorvinAction<> markRedeemed, Qorvin::QorvinAction<> onRedeemed);
  void ApplyOverrides();

  inline static PrizeCenterManager* _instance = nullptr;
  inline static std::optional<int> _modeOverride;
  inline static std::optional<CurrencyName> _currencyOverride;
};
