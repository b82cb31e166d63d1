// Widget bindings of PrizeCenter2AchievementPanel by path below the panel root, written by
// noteswipe-panelgen from the panel's template (run it again when the widget tree changes):
// buttons when the panel is created, the other widgets on first use (looked up again while
// what they found is gone). Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/panels/IUIPanelComponents.h"
#include "ui/panels/UIPanel.h"

class PrizeCenter2AchievementPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Handle<Engine::Button> CloseBtnBtn;

  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::Image* TitleImg() { return LazyBind(_titleImg, "Back/Title"); }
  Engine::Text* TitleTextText() { return LazyBind(_titleTextText, "Back/Title/TitleText"); }
  Engine::Text* TipTextText() { return LazyBind(_tipTextText, "Back/TipText"); }
  Engine::Image* CloseBtnImg() { return LazyBind(_closeBtnImg, "CloseBtn"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    CloseBtnBtn = BindPath<Engine::Button>("CloseBtn");
    BindButtonEvent();
  }

 private:
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::Image> _titleImg;
  Engine::Handle<Engine::Text> _titleTextText;
  Engine::Handle<Engine::Text> _tipTextText;
  Engine::Handle<Engine::Image> _closeBtnImg;
};
