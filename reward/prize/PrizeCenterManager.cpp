/*
 * Answers questions about the prizes from the component's fields, currency balances, cash-out
 * items and a stored redeemed flag, and runs the asking sequence. Both Ask methods give
 * RunAskingSequence their own way of marking the prize and share the rest. The overrides are
 * static, so they can be set before the component exists: Awake applies them, and later changes go
 * to the living instance at once.
 */
#include "reward/prize/PrizeCenterManager.h"

#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/prize/PrizeConditions.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/submit/SubmitAddressInfoPanel.h"
#include "reward/submit/SubmitResultPanel.h"

#include <algorithm>
#include <any>
#include <stdexcept>
#include <utility>

PrizeCenterManager* PrizeCenterManager::Instance() { return _instance; }

std::vector<PrizeConfig> PrizeCenterManager::GetRandomPrizeConfig(std::size_t count) const {
  if (count > prizeConfigs.size()) {
    throw std::out_of_range("GetRandomPrizeConfig: " + std::to_string(count) + " prizes asked of " +
                            std::to_string(prizeConfigs.size()));
  }
  // Drawing from a copy leaves the configured prizes untouched.
  std::vector<PrizeConfig> left = prizeConfigs;
  std::vector<PrizeConfig> drawn;
  drawn.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The upper bound is exclusive: with five prizes left the index is 0 to 4. The count check
    // above keeps the list from running empty here.
    const auto index = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(left.size())));
    drawn.push_back(std::move(left[index]));
    // Removes the moved-from entry at once, so it cannot be drawn again.
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return drawn;
}

float PrizeCenterManager::SinglePrizeCurrentValue() const { return CurrencyManager::GetCash(singlePrizeCurrencyName); }

float PrizeCenterManager::SinglePrizeTargetValue() const {
  return RdmSdkManager::GetTargetValue(singlePrizeCurrencyName);
}

bool PrizeCenterManager::CanRedeemSinglePrize() const {
  // The redeemed state is tested first, so a redeemed prize does not reach the target lookup,
  // which throws for a currency without an item.
  return !IsSinglePrizeRedeemed() && SinglePrizeCurrentValue() >= SinglePrizeTargetValue();
}

std::vector<RdmNS::RdmItemCondition> PrizeCenterManager::SinglePrizeConditions() const {
  const RdmNS::RdmItem* item = RdmSdkManager::GetTargetRdmItem(singlePrizeCurrencyName, 0);
  if (item == nullptr) return {};
  return item->conditions;
}

bool PrizeCenterManager::CanRedeemGiftDetail() const {
  if (IsSinglePrizeRedeemed()) return false;
  const auto conditions = SinglePrizeConditions();
  return std::all_of(conditions.begin(), conditions.end(), &PrizeConditions::IsAchieved);
}

bool PrizeCenterManager::IsSinglePrizeRedeemed() { return Engine::Prefs::GetInt(SinglePrizeRedeemStatePrefKey) == 1; }

void PrizeCenterManager::SetSinglePrizeRedeemed() { Engine::Prefs::SetInt(SinglePrizeRedeemStatePrefKey, 1); }

void PrizeCenterManager::AskForPrize(const PrizeConfig& config, Qorvin::QorvinAction<> onRedeemed) {
  // Captures the configuration by value, because the marking runs when the form hides, after this
  // call has returned.
  RunAskingSequence([config] { config.SetToRedeemed(); }, std::move(onRedeemed));
}

void PrizeCenterManager::AskForSinglePrize(Qorvin::QorvinAction<> onRedeemed) {
  RunAskingSequence(&SetSinglePrizeRedeemed, std::move(onRedeemed));
}

std::string PrizeCenterManager::MakeSubmitReference() {
  // Both halves have six digits, so 123456 and 700001 give "123456700001".
  return std::to_string(Engine::Random::Range(100000, 999999)) + std::to_string(Engine::Random::Range(100000, 999999));
}

namespace {

// The scene's panel of that class, or null (logged): a missing form must not end the game.
template <class T>
T* FindPanel() {
  const auto* panels = Nubo::UIManager::TryInstance();
  T* panel = panels != nullptr ? dynamic_cast<T*>(panels->FindPanel(Qorvin::Type::Of<T>().FullName())) : nullptr;
  if (panel == nullptr) {
    Engine::Log::Error("PrizeCenterManager: no " + Qorvin::Type::Of<T>().FullName() + " in the scene to ask for a prize");
  }
  return panel;
}

}  // namespace

void PrizeCenterManager::RunAskingSequence(Qorvin::QorvinAction<> markRedeemed, Qorvin::QorvinAction<> onRedeemed) {
  SubmitAddressInfoPanel* form = FindPanel<SubmitAddressInfoPanel>();
  if (form == nullptr) return;
  form->Show({}).OnPanelHide(
      [markRedeemed = std::move(markRedeemed), onRedeemed = std::move(onRedeemed)](const std::any& arg) {
        // An empty argument or one of another type gives null and counts as no success.
        const bool* success = std::any_cast<bool>(&arg);
        if (success == nullptr || !*success) return;
        // Marking comes before onRedeemed so that screens refreshing there read the new state. The
        // result box is looked up last, and its absence does not undo the redemption.
        markRedeemed();
        if (onRedeemed) onRedeemed();
        if (SubmitResultPanel* result = FindPanel<SubmitResultPanel>()) {
          result->Show({std::any(CurrencyName::GIFT), std::any(SubmitResultType::SubmitSuccess),
                        std::any(MakeSubmitReference())});
        }
      });
}

void PrizeCenterManager::SetModeOverride(std::optional<int> mode) {
  _modeOverride = mode;
  if (_instance != nullptr) _instance->ApplyOverrides();
}

void PrizeCenterManager::SetSingleCurrencyOverride(std::optional<CurrencyName> currency) {
  _currencyOverride = currency;
  if (_instance != nullptr) _instance->ApplyOverrides();
}

// An empty override leaves its field as it is.
void PrizeCenterManager::ApplyOverrides() {
  if (_modeOverride) prizeMode = *_modeOverride;
  if (_currencyOverride) singlePrizeCurrencyName = *_currencyOverride;
}

void PrizeCenterManager::Awake() {
  _instance = this;
  ApplyOverrides();
}

void PrizeCenterManager::OnDestroy() {
  // Only the registered component clears the pointer, so destroying an older one does not
  // unregister its successor.
  if (_instance == this) _instance = nullptr;
}
