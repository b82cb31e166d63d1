// The single-prize center's lucky draw (prize mode 2): each ring item is an amount of one redeem
// currency (PrizeMode2LuckyDrawItemUI). The start button shows a rewarded video through the ads
// facade (placement "wheel"); a draw pays the stopped item's stored pop result with a rising
// "+ amount" label from the middle of the coin overlay, makes the start button interactable
// again, refreshes the single-prize center and lets every item ask again. An item whose answer
// was refused shows no amount, and a draw that stops on it pays nothing. Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "reward/prizescreens/LuckyDrawPanel.h"
#include "reward/prizescreens/PrizeMode2LuckyDrawItemUI.h"
#include "ui/panels/UIManager.h"

#include <vector>

class PrizeCenter2LuckyDrawPanel : public LuckyDrawPanel, public Nubo::PanelEntry<PrizeCenter2LuckyDrawPanel> {
 public:
  static constexpr float RisingSpeed = 20.f;

  // Scene data: the ring's items in order.
  std::vector<Engine::Handle<PrizeMode2LuckyDrawItemUI>> luckyDrawItemUis;

 protected:
  int ItemCount() const override { return static_cast<int>(luckyDrawItemUis.size()); }
  Engine::GameObject* ItemObject(int index) const override;
  void UpdateItems() override;
  void RequestVideo(Qorvin::QorvinAction<> afterVideo) override;
  void OnDrawResult(int index) override;
};
