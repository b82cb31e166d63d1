// The redeemed list of one currency, opened over its wallet with no arguments through the
// reusable panel manager: the nine made-up entries of MockRedeemedCustomerManager in its nine
// rows, the same for every currency and every showing. A scene with fewer rows, or without the
// entries' manager, is logged and shows what it can. Opening fades the panel in and scales it up
// from 0.9; closing fades it out and the panel counts as hidden (its hide callback runs) when
// the fade has ended. Scaled time for the animations; main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "reward/redeemed/RedeemedListColumnUI.h"
#include "reward/redeemed/RedeemedListPanelComponents.h"

#include <vector>

class RedeemedListPanel : public RedeemedListPanelComponents {
 public:
  static constexpr float FadeInSeconds = 0.25f;
  static constexpr float FadeOutSeconds = 0.2f;
  static constexpr float StartScale = 0.9f;

  // Scene data: the rows, at least nine.
  std::vector<Engine::Handle<RedeemedListColumnUI>> redeemedList;

  void OnRedeemedListPanelCloseBtnBtnClick();

 protected:
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;

 private:
  void ShowCustomers();
  void StopAnimations();
  void FinishHide() { RedeemedListPanelComponents::LHide(); }

  Engine::Connection _closeClick;
};
