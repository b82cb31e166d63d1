// Widget bindings of GiftDetailPanel by path below the panel root, written by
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

class GiftDetailPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Handle<Engine::Button> RedeemBtnBtn;
  Engine::Handle<Engine::Button> CloseBtnBtn;

  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::Image* TitleImg() { return LazyBind(_titleImg, "Back/Title"); }
  Engine::Text* TitleTextText() { return LazyBind(_titleTextText, "Back/Title/TitleText"); }
  Engine::Image* PrizeFrameImg() { return LazyBind(_prizeFrameImg, "Back/PrizeFrame"); }
  Engine::Image* PrizeImageImg() { return LazyBind(_prizeImageImg, "Back/PrizeFrame/PrizeImage"); }
  Engine::Text* DesTextText() { return LazyBind(_desTextText, "Back/DesText"); }
  Engine::RectTransform* ConditionsRect() { return LazyBind(_conditionsRect, "Back/Conditions"); }
  Engine::Image* RedeemBtnImg() { return LazyBind(_redeemBtnImg, "Back/RedeemBtn"); }
  Engine::Text* RedeemBtnTextText() { return LazyBind(_redeemBtnTextText, "Back/RedeemBtn/RedeemBtnText"); }
  Engine::Image* CloseBtnImg() { return LazyBind(_closeBtnImg, "Back/CloseBtn"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    RedeemBtnBtn = BindPath<Engine::Button>("Back/RedeemBtn");
    CloseBtnBtn = BindPath<Engine::Button>("Back/CloseBtn");
    BindButtonEvent();
  }

 private:
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::Image> _titleImg;
  Engine::Handle<Engine::Text> _titleTextText;
  Engine::Handle<Engine::Image> _prizeFrameImg;
  Engine::Handle<Engine::Image> _prizeImageImg;
  Engine::Handle<Engine::Text> _desTextText;
  Engine::Handle<Engine::RectTransform> _conditionsRect;
  Engine::Handle<Engine::Image> _redeemBtnImg;
  Engine::Handle<Engine::Text> _redeemBtnTextText;
  Engine::Handle<Engine::Image> _closeBtnImg;
};
