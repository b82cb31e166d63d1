// Widget bindings of LuckyDrawPanel by path below the panel root, written by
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

class LuckyDrawPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Handle<Engine::Button> StartDrawBtnBtn;
  Engine::Handle<Engine::Button> CloseBtnBtn;

  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::Image* LuckyDrawTitleImg() { return LazyBind(_luckyDrawTitleImg, "Back/LuckyDrawTitle"); }
  Engine::Text* LuckyDrawTitleTextText() { return LazyBind(_luckyDrawTitleTextText, "Back/LuckyDrawTitle/LuckyDrawTitleText"); }
  Engine::Text* TipTextText() { return LazyBind(_tipTextText, "Back/TipText"); }
  Engine::RectTransform* LuckyDrawContentRect() { return LazyBind(_luckyDrawContentRect, "Back/LuckyDrawContent"); }
  Engine::Image* SelectBoxImg() { return LazyBind(_selectBoxImg, "Back/SelectBox"); }
  Engine::Image* StartDrawBtnImg() { return LazyBind(_startDrawBtnImg, "Back/StartDrawBtn"); }
  Engine::Image* StartDrawBtnVideoIconImg() { return LazyBind(_startDrawBtnVideoIconImg, "Back/StartDrawBtn/StartDrawBtnVideoIcon"); }
  Engine::Text* StartDrawBtnTextText() { return LazyBind(_startDrawBtnTextText, "Back/StartDrawBtn/StartDrawBtnText"); }
  Engine::Image* CloseBtnImg() { return LazyBind(_closeBtnImg, "CloseBtn"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    StartDrawBtnBtn = BindPath<Engine::Button>("Back/StartDrawBtn");
    CloseBtnBtn = BindPath<Engine::Button>("CloseBtn");
    BindButtonEvent();
  }

 private:
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::Image> _luckyDrawTitleImg;
  Engine::Handle<Engine::Text> _luckyDrawTitleTextText;
  Engine::Handle<Engine::Text> _tipTextText;
  Engine::Handle<Engine::RectTransform> _luckyDrawContentRect;
  Engine::Handle<Engine::Image> _selectBoxImg;
  Engine::Handle<Engine::Image> _startDrawBtnImg;
  Engine::Handle<Engine::Image> _startDrawBtnVideoIconImg;
  Engine::Handle<Engine::Text> _startDrawBtnTextText;
  Engine::Handle<Engine::Image> _closeBtnImg;
};
