// Widget bindings of ExampleNoticePanel by path below the panel root, written by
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

class ExampleNoticePanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Handle<Engine::Button> OkBtnBtn;

  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::Text* TitleText() { return LazyBind(_titleText, "Back/Title"); }
  Engine::Text* DesText() { return LazyBind(_desText, "Back/Des"); }
  Engine::Image* OkBtnImg() { return LazyBind(_okBtnImg, "Back/OkBtn"); }
  Engine::Text* OkTextText() { return LazyBind(_okTextText, "Back/OkBtn/OkText"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    OkBtnBtn = BindPath<Engine::Button>("Back/OkBtn");
    BindButtonEvent();
  }

 private:
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::Text> _titleText;
  Engine::Handle<Engine::Text> _desText;
  Engine::Handle<Engine::Image> _okBtnImg;
  Engine::Handle<Engine::Text> _okTextText;
};
