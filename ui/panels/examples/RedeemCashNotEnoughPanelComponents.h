// Widget bindings of RedeemCashNotEnoughPanel, by path below the panel root: the button when the
// panel is created, the images and labels on first use (looked up again while what they found
// is gone). Mechanical code that follows the panel's widget tree. Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/panels/IUIPanelComponents.h"
#include "ui/panels/UIPanel.h"

class RedeemCashNotEnoughPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Handle<Engine::Button> OkBtnBtn;

  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::Image* OkBtnImg() { return LazyBind(_okBtnImg, "Back/OkBtn"); }
  Engine::Text* OkTextText() { return LazyBind(_okTextText, "Back/OkBtn/OkText"); }
  Engine::Text* TitleText() { return LazyBind(_titleText, "Back/Title"); }
  Engine::Text* DesText() { return LazyBind(_desText, "Back/Des"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    OkBtnBtn = BindPath<Engine::Button>("Back/OkBtn");
    BindButtonEvent();
  }

 private:
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::Image> _okBtnImg;
  Engine::Handle<Engine::Text> _okTextText;
  Engine::Handle<Engine::Text> _titleText;
  Engine::Handle<Engine::Text> _desText;
};
