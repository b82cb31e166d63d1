// The main sign-in calendar's window: seven days (DailySignUI children, found when the panel is
// created) and the sign-in button "Back/SignInBtn". Shown with {Engine::Handle<Nubo::DailyManager>}
// (DailyManager shows it when a day can be signed); the dimmer fades to 0.8 over 0.3 s while the
// window grows from 0 with OutBack over 0.4 s, and hiding plays the reverse (InBack) before the
// panel deactivates. The sign-in button and any day's claim button sign today in once per
// showing, then hide the panel. Arguments of another shape are logged and the panel does not
// appear. Scaled time; main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "reward/daily/DailyManager.h"
#include "reward/daily/DailySignUI.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIPanel.h"

#include <vector>

class DailyRewardPanel : public Nubo::UIPanel, public Nubo::PanelEntry<DailyRewardPanel> {
 public:
  static constexpr float BlackAlpha = 0.8f;
  static constexpr float FadeSeconds = 0.3f;
  static constexpr float ScaleSeconds = 0.4f;

  // Scene data.
  Engine::Handle<Engine::Image> blackImage;
  Engine::Handle<Engine::Image> backImage;
  Engine::Handle<Engine::Button> signInBtn;
  // The calendar shown (set by Show; the scene may preset it).
  Engine::Handle<Nubo::DailyManager> dailyManager;
  // Found when the panel is created, in tree order.
  std::vector<Engine::Handle<DailySignUI>> dailyuis;

  void UpdateInfo();
  void OnSignInBtnClick();

 protected:
  void Awake() override;
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;

 private:
  void StopAnimations();
  void FinishHide() { Nubo::UIPanel::LHide(); }

  Engine::Connection _signInClick;
  std::vector<Engine::Connection> _claimClicks;
};
