// Widget bindings of RdmFlyPanel by path below the panel root, written by
// noteswipe-panelgen from the panel's template (run it again when the widget tree changes):
// buttons when the panel is created, the other widgets on first use (looked up again while
// what they found is gone). Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/panels/IUIPanelComponents.h"
#include "ui/panels/UIPanel.h"

class RdmFlyPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Handle<Engine::Button> FlyItemBtn;

  Engine::RectTransform* FlyPathRect() { return LazyBind(_flyPathRect, "FlyPath"); }
  Engine::Image* FlyItemImg() { return LazyBind(_flyItemImg, "FlyItem"); }
  Engine::Image* Wing1Img() { return LazyBind(_wing1Img, "FlyItem/Wing1"); }
  Engine::Image* Wing2Img() { return LazyBind(_wing2Img, "FlyItem/Wing2"); }
  Engine::Image* PPIconImg() { return LazyBind(_pPIconImg, "FlyItem/PPIcon"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    FlyItemBtn = BindPath<Engine::Button>("FlyItem");
    BindButtonEvent();
  }

 private:
  Engine::Handle<Engine::RectTransform> _flyPathRect;
  Engine::Handle<Engine::Image> _flyItemImg;
  Engine::Handle<Engine::Image> _wing1Img;
  Engine::Handle<Engine::Image> _wing2Img;
  Engine::Handle<Engine::Image> _pPIconImg;
};
