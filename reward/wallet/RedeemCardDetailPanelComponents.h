// Widget bindings of RedeemCardDetailPanel by path below the panel root, written by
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

// Resolves the detail panel's widgets for the code that fills it. Awake sets up the base panel,
// binds the three buttons and calls BindButtonEvent last, when all three handles have been
// assigned. Every other widget has an accessor that hands LazyBind its own private handle and a
// path, so the first call does the lookup and later calls go through that handle. The accessors
// return raw pointers, so call them again at each use instead of storing the result.
class RedeemCardDetailPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  // The buttons share their paths with CloseBtnImg, RedeemCardImg and RedeemBtnImg: one object
  // carries both a Button and an Image, so moving it in the tree changes two bindings.
  Engine::Handle<Engine::Button> CloseBtnBtn;
  Engine::Handle<Engine::Button> RedeemCardBtn;
  Engine::Handle<Engine::Button> RedeemBtnBtn;

  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::RectTransform* TopLayoutRect() { return LazyBind(_topLayoutRect, "Back/TopLayout"); }
  Engine::Text* TitleText() { return LazyBind(_titleText, "Back/TopLayout/Title"); }
  Engine::Image* CloseBtnImg() { return LazyBind(_closeBtnImg, "Back/TopLayout/CloseBtn"); }
  Engine::RectTransform* CardLayoutRect() { return LazyBind(_cardLayoutRect, "Back/CardLayout"); }
  Engine::Image* RedeemCardImg() { return LazyBind(_redeemCardImg, "Back/CardLayout/RedeemCard"); }
  Engine::Text* RedeemCardValueText() { return LazyBind(_redeemCardValueText, "Back/CardLayout/RedeemCard/RedeemCardValue"); }
  Engine::Text* CardCaptionText() { return LazyBind(_cardCaptionText, "Back/CardLayout/RedeemCard/CardCaption"); }
  Engine::Text* TaskTitleText() { return LazyBind(_taskTitleText, "Back/TaskTitle"); }
  Engine::RectTransform* TaskLayoutRect() { return LazyBind(_taskLayoutRect, "Back/TaskLayout"); }
  Engine::RectTransform* BottomLayoutRect() { return LazyBind(_bottomLayoutRect, "Back/BottomLayout"); }
  Engine::Image* RedeemBtnImg() { return LazyBind(_redeemBtnImg, "Back/BottomLayout/RedeemBtn"); }
  Engine::Text* RedeemBtnTextText() { return LazyBind(_redeemBtnTextText, "Back/BottomLayout/RedeemBtn/RedeemBtnText"); }
  // The path runs through RedeemBtn, so renaming that node breaks this binding along with
  // RedeemBtnTextText, RedeemBtnImg and RedeemBtnBtn.
  Engine::Text* PanelDetailText() { return LazyBind(_panelDetailText, "Back/BottomLayout/RedeemBtn/PanelDetail"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    CloseBtnBtn = BindPath<Engine::Button>("Back/TopLayout/CloseBtn");
    RedeemCardBtn = BindPath<Engine::Button>("Back/CardLayout/RedeemCard");
    RedeemBtnBtn = BindPath<Engine::Button>("Back/BottomLayout/RedeemBtn");
    BindButtonEvent();
  }

 private:
  // Handles behind the accessors above, one for each. They are not set until the accessor's first
  // call, so read them through it and not directly.
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::RectTransform> _topLayoutRect;
  Engine::Handle<Engine::Text> _titleText;
  Engine::Handle<Engine::Image> _closeBtnImg;
  Engine::Handle<Engine::RectTransform> _cardLayoutRect;
  Engine::Handle<Engine::Image> _redeemCardImg;
  Engine::Handle<Engine::Text> _redeemCardValueText;
  Engine::Handle<Engine::Text> _cardCaptionText;
  Engine::Handle<Engine::Text> _taskTitleText;
  Engine::Handle<Engine::RectTransform> _taskLayoutRect;
  Engine::Handle<Engine::RectTransform> _bottomLayoutRect;
  Engine::Handle<Engine::Image> _redeemBtnImg;
  Engine::Handle<Engine::Text> _redeemBtnTextText;
  Engine::Handle<Engine::Text> _panelDetailText;
};
