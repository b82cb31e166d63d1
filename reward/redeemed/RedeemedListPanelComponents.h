// Widget bindings of RedeemedListPanel by path below the panel root, written by
// noteswipe-panelgen from the panel's template (run it again when the widget tree changes):
// buttons when the panel is created, the other widgets on first use (looked up again while
// what they found is gone). Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/panels/IUIPanelComponents.h"
#include "ui/panels/UIPanel.h"

class RedeemedListPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Handle<Engine::Button> RedeemedListPanelCloseBtnBtn;

  Engine::Image* RedeemedListBackImg() { return LazyBind(_redeemedListBackImg, "RedeemedListBack"); }
  Engine::Text* RedeemedListTitleText() { return LazyBind(_redeemedListTitleText, "RedeemedListTitle"); }
  Engine::RectTransform* RedeemedListContentRect() { return LazyBind(_redeemedListContentRect, "RedeemedListContent"); }
  Engine::Image* RedeemedListPanelCloseBtnImg() { return LazyBind(_redeemedListPanelCloseBtnImg, "RedeemedListPanelCloseBtn"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    RedeemedListPanelCloseBtnBtn = BindPath<Engine::Button>("RedeemedListPanelCloseBtn");
    BindButtonEvent();
  }

 private:
  Engine::Handle<Engine::Image> _redeemedListBackImg;
  Engine::Handle<Engine::Text> _redeemedListTitleText;
  Engine::Handle<Engine::RectTransform> _redeemedListContentRect;
  Engine::Handle<Engine::Image> _redeemedListPanelCloseBtnImg;
};
