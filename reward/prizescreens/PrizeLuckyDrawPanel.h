// The puzzle prize center's lucky draw (prize mode 1): item i of the ring shows prize i of the
// prize center (PrizeCenterManager.prizeConfigs). The start button asks the redeem facade for a
// rewarded video of the occasion iPhoneRv; a draw pays puzzle pieces of the prize it stops on:
// the redeem facade's pop result for that prize's currency and occasion, shown in the collect
// prize panel (the start button comes back when that panel hides) and credited at once. A
// refused answer is shown without an amount and pays nothing. A ring longer than the prize
// list is an error of the scene (logged); only the items with a prize take part. Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "reward/prizescreens/LuckyDrawItemUI.h"
#include "reward/prizescreens/LuckyDrawPanel.h"
#include "ui/panels/UIManager.h"

#include <vector>

class PrizeLuckyDrawPanel : public LuckyDrawPanel, public Nubo::PanelEntry<PrizeLuckyDrawPanel> {
 public:
  // Scene data: the ring's items in order.
  std::vector<Engine::Handle<LuckyDrawItemUI>> luckyDrawItemUis;

 protected:
  int ItemCount() const override { return _itemCount; }
  Engine::GameObject* ItemObject(int index) const override;
  void UpdateItems() override;
  void RequestVideo(Qorvin::QorvinAction<> afterVideo) override;
  void OnDrawResult(int index) override;

 private:
  int _itemCount = 0;
};
