// The HUD controller: the game's progression rules. It owns the working copy of the player
// record during play, changes it on swipes (DrawoutMoney), taps, button presses and stage
// changes, hands the whole record to DataManager::SavePlayerInfo after every change, shows each
// value through a bindable property bound to the HUD form, and throws the game events the swipe
// loop reacts to. Refused changes (too little money, no prop, a full stock, a sum that would go
// negative or past the 32-bit range) change nothing and raise no message. One per HUD form,
// owned by it; Instance is the latest one alive (null when none). Main thread only.
#pragma once

#include "framework/events/EventManager.h"
#include "framework/util/BindableProperty.h"
#include "game/core/PlayerInfo.h"

class GameUIForm;

class GameUIFormController {
 public:
  static constexpr int PropsMax = 10;
  static constexpr int PacingCycleTaps = 30;

  inline static GameUIFormController* Instance = nullptr;

  Qorvin::BindableProperty<int> bindableMoneySum;
  Qorvin::BindableProperty<int> bindableAutoLv;
  Qorvin::BindableProperty<int> bindableUpLv;
  Qorvin::BindableProperty<int> bindablePay;
  Qorvin::BindableProperty<int> bindableX10Value;
  Qorvin::BindableProperty<int> bindableResidueGroup;
  Qorvin::BindableProperty<float> bindableProgress;
  Qorvin::BindableProperty<int> bindableSwipeSpeed;

  explicit GameUIFormController(GameUIForm& uIForm);
  ~GameUIFormController();
  GameUIFormController(const GameUIFormController&) = delete;
  GameUIFormController& operator=(const GameUIFormController&) = delete;

  void CostResidue(Qorvin::GlobalEventHandler::Sender sender, Qorvin::GlobalEventArgs& e);
  bool SetMoneySum(int getAmount);
  void SetUpLvAndPay(int upLv);
  void SetAutoLv(int getAmount);
  void SetX10Value(int getAmount);
  void SetResidueGroupValue(int val);
  void SetProgressValue();
  void SetSwipeSpeed(int speed);
  // Shows the tap progress of the current pacing mode again, without counting a tap: the HUD
  // calls it when the pacing switch changes.
  void RefreshProgress();

  const PlayerInfo& CurrInfo() const { return _currInfo; }

 private:
  float ProgressOf() const;
  void Save();

  PlayerInfo _currInfo;
  Qorvin::GlobalEventHandler _costResidue;
};
