/*
 * Applies the game's rules to one copy of the player record and passes the results to the HUD form
 * and the event system. A DrawoutMoney event enters at CostResidue and runs through
 * SetResidueGroupValue and SetMoneySum; the other setters are called directly. A setter that
 * changes the record writes _currInfo, pushes the shown value through its bindable property and
 * saves. The constructor attaches the form's handlers before it pushes the opening values, so
 * those values pass through them too.
 */
#include "game/views/GameUIFormController.h"

#include <cstdint>
#include <limits>

#include "framework/core/FrameworkEntry.h"
#include "framework/events/ReferencePool.h"
#include "game/core/DataManager.h"
#include "game/core/GameAssetsConfig.h"
#include "game/core/PPSystem.h"
#include "game/events/ChangeBgEventArgs.h"
#include "game/events/ChangeMoneyStringEventArgs.h"
#include "game/events/ClickAutoEventArgs.h"
#include "game/events/ClickX10EventArgs.h"
#include "game/events/DrawoutMoneyEventArgs.h"
#include "game/events/GetGiftBoxEventArgs.h"
#include "game/events/MoneyValueUpEventArgs.h"
#include "game/views/GameUIForm.h"

namespace {

Qorvin::EventManager& Events() { return Qorvin::FrameworkEntry::Instance().GetManager<Qorvin::EventManager>(); }

template <class Args>
void ThrowEvent(const void* sender) {
  Events().Throw(sender, Qorvin::ReferencePool::Acquire<Args>());
}

// After the last index comes 1 again (also for a damaged index past the end).
std::int32_t NextInCycle(std::int32_t index, std::int32_t count) { return index >= count ? 1 : index + 1; }

// The lambda holds the form by reference, so the form must outlive the properties bound here.
template <class Member>
void Bind(Qorvin::BindableProperty<Member>& property, GameUIForm& form,
          void (GameUIForm::*handler)(const Member&, const Member&)) {
  property.AddValueChanged([&form, handler](const Member& old, const Member& now) { (form.*handler)(old, now); });
}

}  // namespace

GameUIFormController::GameUIFormController(GameUIForm& uIForm) {
  Bind(bindableMoneySum, uIForm, &GameUIForm::SetTxtMoneySum);
  Bind(bindableAutoLv, uIForm, &GameUIForm::SetTxtAutoLv);
  Bind(bindableUpLv, uIForm, &GameUIForm::SetTxtUpLv);
  Bind(bindablePay, uIForm, &GameUIForm::SetTxtPay);
  Bind(bindableX10Value, uIForm, &GameUIForm::SetTxtX10Value);
  Bind(bindableResidueGroup, uIForm, &GameUIForm::SetResidueGroup);
  Bind(bindableProgress, uIForm, &GameUIForm::SetProgress);
  Bind(bindableSwipeSpeed, uIForm, &GameUIForm::SetTxtSwipeSpeed);

  _currInfo = DataManager::Instance().playerInfo;
  uIForm.UseRecord(_currInfo);
  Instance = this;
  bindableMoneySum.SetValue(_currInfo.moneySum);
  bindableAutoLv.SetValue(_currInfo.haveAutoPropsCount);
  bindableUpLv.SetValue(_currInfo.moneyValueLv);
  bindablePay.SetValue(PlayerInfo::ComputeUpLvPay(_currInfo.moneyValueLv));
  bindableX10Value.SetValue(_currInfo.haveX10PropsCount);
  bindableResidueGroup.SetValue(_currInfo.disNextLevelAmount);
  bindableProgress.SetValue(ProgressOf());
  bindableSwipeSpeed.SetValue(0);

  // Kept as a member because the destructor needs the same handler to check and remove the
  // subscription.
  _costResidue = Qorvin::GlobalEventHandler::Bind<&GameUIFormController::CostResidue>(*this);
  Events().Subscribe(Qorvin::GlobalEventConfig::DrawoutMoney, _costResidue);
}

GameUIFormController::~GameUIFormController() {
  // A newer controller may have taken over Instance; clearing it without this test would cut that
  // one off.
  if (Instance == this) Instance = nullptr;
  // The event module may already be gone at the world's end; then there is nothing to undo.
  if (Qorvin::FrameworkEntry::TryInstance() != nullptr &&
      Events().Check(Qorvin::GlobalEventConfig::DrawoutMoney, _costResidue)) {
    Events().Unsubscribe(Qorvin::GlobalEventConfig::DrawoutMoney, _costResidue);
  }
}

void GameUIFormController::Save() { DataManager::Instance().SavePlayerInfo(_currInfo); }

void GameUIFormController::CostResidue(Qorvin::GlobalEventHandler::Sender, Qorvin::GlobalEventArgs& e) {
  // Multiplied in 64 bits, so a product past the int range can be capped below instead of
  // wrapping. Level 12 with a multiple of 10 gives 120.
  const std::int64_t val =
      std::int64_t{_currInfo.moneyValueLv} * static_cast<const DrawoutMoneyEventArgs&>(e).moneyMultiple;
  const int amount = val > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(val);
  SetResidueGroupValue(amount);
  SetMoneySum(amount);
}

bool GameUIFormController::SetMoneySum(int getAmount) {
  const std::int64_t sum = std::int64_t{_currInfo.moneySum} + getAmount;
  // Both ends are allowed: with 500 in hand, -500 leaves 0 and succeeds, while -600 would give
  // -100 and returns false before anything is written or saved.
  if (sum < 0 || sum > std::numeric_limits<std::int32_t>::max()) return false;
  _currInfo.moneySum = static_cast<std::int32_t>(sum);
  bindableMoneySum.SetValue(_currInfo.moneySum);
  Save();
  return true;
}

void GameUIFormController::SetUpLvAndPay(int upLv) {
  // The price comes from the level before the raise and is taken first, so a refused payment ends
  // the call with the level unchanged.
  if (!SetMoneySum(-PlayerInfo::ComputeUpLvPay(_currInfo.moneyValueLv))) return;
  _currInfo.moneyValueLv += upLv;
  bindableUpLv.SetValue(_currInfo.moneyValueLv);
  bindablePay.SetValue(PlayerInfo::ComputeUpLvPay(_currInfo.moneyValueLv));
  if (_currInfo.moneyValueLv % GameAssetsConfig::UpdateMoneyStringFrequency == 0) {
    _currInfo.moneyStringIndex = NextInCycle(_currInfo.moneyStringIndex, GameAssetsConfig::AllMoneyStringCount);
    // Saved before the throw so that a handler reading DataManager's record, as
    // GetMoneyStringUIForm::Display does, finds the new band index.
    Save();
    ThrowEvent<ChangeMoneyStringEventArgs>(this);
  }
  Save();
  ThrowEvent<MoneyValueUpEventArgs>(this);
}

void GameUIFormController::SetAutoLv(int getAmount) {
  const std::int64_t count = std::int64_t{_currInfo.haveAutoPropsCount} + getAmount;
  // The stock runs from 0 to 10 inclusive: at 10 a gain of 1 is refused, and at 0 a use is refused
  // before its event is thrown.
  if (count < 0 || count > PropsMax) return;
  if (getAmount < 0) ThrowEvent<ClickAutoEventArgs>(this);
  _currInfo.haveAutoPropsCount = static_cast<std::int32_t>(count);
  bindableAutoLv.SetValue(_currInfo.haveAutoPropsCount);
  Save();
}

void GameUIFormController::SetX10Value(int getAmount) {
  const std::int64_t count = std::int64_t{_currInfo.haveX10PropsCount} + getAmount;
  if (count < 0 || count > PropsMax) return;
  if (getAmount < 0) ThrowEvent<ClickX10EventArgs>(this);
  _currInfo.haveX10PropsCount = static_cast<std::int32_t>(count);
  bindableX10Value.SetValue(_currInfo.haveX10PropsCount);
  Save();
}

void GameUIFormController::SetResidueGroupValue(int val) {
  // An exact hit also ends the stage, and a surplus is not carried over: with 100 left, a val of
  // 250 starts the next stage at its full amount.
  const bool completed = std::int64_t{_currInfo.disNextLevelAmount} - val <= 0;
  if (completed) {
    ++_currInfo.disNextLevelLv;
    _currInfo.bgIndex = NextInCycle(_currInfo.bgIndex, GameAssetsConfig::AllBgCount);
    _currInfo.realMoneyIndex = NextInCycle(_currInfo.realMoneyIndex, GameAssetsConfig::AllMoneyCount);
    _currInfo.disNextLevelAmount = PlayerInfo::ComputeDisNextValue(_currInfo.disNextLevelLv);
    // Each grant is refused on its own when that stock is full; the stage change goes on either
    // way.
    SetX10Value(1);
    SetAutoLv(1);
  } else {
    _currInfo.disNextLevelAmount -= val;
  }
  bindableResidueGroup.SetValue(_currInfo.disNextLevelAmount);
  Save();
  if (completed) ThrowEvent<ChangeBgEventArgs>(this);
}

float GameUIFormController::ProgressOf() const {
  if (PPSystem::IsOpenPpSystem()) {
    return static_cast<float>(_currInfo.onPPClickCount) / PacingCycleTaps;
  }
  // A needed count of zero or less shows an empty bar instead of dividing by it.
  const std::int32_t needed = PlayerInfo::ComputeGiftClickCount(_currInfo.giftBoxLv);
  return needed > 0 ? static_cast<float>(_currInfo.alreadyClickCount) / static_cast<float>(needed) : 0.f;
}

void GameUIFormController::SetProgressValue() {
  bool earned = false;
  GetPPGiftBoxType rank = GetPPGiftBoxType::T10;
  if (PPSystem::IsOpenPpSystem()) {
    const std::int32_t before = _currInfo.onPPClickCount;
    // A stored count of 29 makes this the thirtieth tap, which earns T30 and restarts the cycle; a
    // higher count is treated the same way.
    if (before >= PacingCycleTaps - 1) {
      _currInfo.onPPClickCount = 0;
      earned = true;
      rank = GetPPGiftBoxType::T30;
    } else {
      _currInfo.onPPClickCount = before + 1;
      // The count excludes this tap, so 9 means the tenth tap and 19 the twentieth. On other taps
      // rank becomes T20 but is not used, because earned is false.
      earned = before == 9 || before == 19;
      rank = before == 9 ? GetPPGiftBoxType::T10 : GetPPGiftBoxType::T20;
    }
  } else {
    ++_currInfo.alreadyClickCount;
    if (_currInfo.alreadyClickCount >= PlayerInfo::ComputeGiftClickCount(_currInfo.giftBoxLv)) {
      ++_currInfo.giftBoxLv;
      _currInfo.alreadyClickCount = 0;
      earned = true;
    }
  }
  // Computed after a possible reset, so the tap that completes a cycle shows 0 rather than a full
  // bar.
  bindableProgress.SetValue(ProgressOf());
  Save();
  // Thrown after the save, so handlers that read the record see the raised gift box level.
  if (earned) {
    auto args = Qorvin::ReferencePool::Acquire<GetGiftBoxEventArgs>();
    args->Fill(rank);
    Events().Throw(this, std::move(args));
  }
}

void GameUIFormController::SetSwipeSpeed(int speed) { bindableSwipeSpeed.SetValue(speed); }

void GameUIFormController::RefreshProgress() {
  const float now = ProgressOf();
  bindableProgress.SetValue(now);
}
