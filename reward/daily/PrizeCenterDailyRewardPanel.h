// The single-prize center's sign-in calendar: a card at the bottom of the screen with seven days
// (MyPrizeCenterDailySignUI children, found when the panel is created) over the single-prize
// center, shown and hidden with it (PrizeCenterDailyManager). Its sign-in button
// "MyPrizePuzzleDetailBack/SignInBtn" plays a rewarded video and, when the video pays out, signs
// today in with the currency and occasion of today's day, the pieces flying to the center's
// puzzle icon, then runs the center's refresh. Until the time service has answered, the button
// shows but is not interactable (a sign-in then would record no day); once today is signed it
// gives way to "Come back tomorrow!". Main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "reward/daily/MyPrizeCenterDailySignUI.h"
#include "reward/daily/PrizeCenterDailyRewardPanelComponents.h"
#include "ui/panels/UIManager.h"

#include <string>
#include <vector>

class PrizeCenterDailyRewardPanel : public PrizeCenterDailyRewardPanelComponents,
                                    public Nubo::PanelEntry<PrizeCenterDailyRewardPanel> {
 public:
  static constexpr const char* VideoPlacement = "wheel";

  // Found when the panel is created, in tree order.
  std::vector<Engine::Handle<MyPrizeCenterDailySignUI>> dailyuis;

  // Where today's pieces fly (the currency's default target when empty) and what runs after a
  // sign-in; kept until set again.
  void SetSinglePrizeCenter(Engine::Handle<Engine::GameObject> collectTarget, Qorvin::QorvinAction<> onSignedIn);

  void UpdateInfo();
  void OnSignInBtnBtnClick();
  int TodayIndex() const { return _todayIndex; }

 protected:
  void Awake() override;
  void Update() override;
  void BindButtonEvent() override;
  void LShow() override;

 private:
  // The video paid out: sign today in.
  void SignInAfterVideo();

  int _todayIndex = 0;
  // Today as the last update saw it, so the panel refreshes when the time service answers.
  std::string _shownToday;
  Engine::Handle<Engine::GameObject> _collectTarget;
  Qorvin::QorvinAction<> _onSignedIn;
  Engine::Connection _signInClick;
};
