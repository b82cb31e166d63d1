// Widget bindings of RdmWalletDetailPanel by path below the panel root, written by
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

// Locates the widgets of the wallet screen and serves as the base of RdmWalletDetailPanel. Awake
// binds the buttons and then calls BindButtonEvent, which the subclass overrides to connect their
// clicks. The accessors look up images, texts and rects through LazyBind, each with its own
// private handle as the cache. All paths except "Black" lie under "Back", so scaling that one
// object carries the whole body with it while the backdrop fades separately.
class RdmWalletDetailPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  // Bound once in Awake. The subclass still tests each handle before connecting, since a path may
  // find no button.
  Engine::Handle<Engine::Button> RulesBtnBtn;
  Engine::Handle<Engine::Button> CloseBtnBtn;
  Engine::Handle<Engine::Button> CashOutBtnBtn;
  Engine::Handle<Engine::Button> ExchangeBtnBtn;
  Engine::Handle<Engine::Button> MoreRedeemedBtnBtn;

  // The result may be null, and RdmWalletDetailPanel tests it at every use. Ask again each time
  // instead of storing the pointer, so that a widget that is gone is noticed.
  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::RectTransform* TopLayoutRect() { return LazyBind(_topLayoutRect, "Back/TopLayout"); }
  Engine::Text* TitleText() { return LazyBind(_titleText, "Back/TopLayout/Title"); }
  Engine::Image* RulesBtnImg() { return LazyBind(_rulesBtnImg, "Back/TopLayout/RulesBtn"); }
  Engine::Image* CloseBtnImg() { return LazyBind(_closeBtnImg, "Back/TopLayout/CloseBtn"); }
  Engine::Text* BalanceLabelText() { return LazyBind(_balanceLabelText, "Back/TopLayout/BalanceLabel"); }
  Engine::Text* PaypalPointAmountText() { return LazyBind(_paypalPointAmountText, "Back/TopLayout/PaypalPointAmount"); }
  Engine::RectTransform* RedeemCardScrollRect() { return LazyBind(_redeemCardScrollRect, "Back/RedeemCardScroll"); }
  // The object of this image is the parent under which MakeCards puts the card widgets.
  Engine::Image* RedeemCardLayoutImg() { return LazyBind(_redeemCardLayoutImg, "Back/RedeemCardScroll/RedeemCardLayout"); }
  Engine::RectTransform* BottomLayoutRect() { return LazyBind(_bottomLayoutRect, "Back/BottomLayout"); }
  Engine::Image* CashOutBtnImg() { return LazyBind(_cashOutBtnImg, "Back/BottomLayout/CashOutBtn"); }
  Engine::Text* CashOutTextText() { return LazyBind(_cashOutTextText, "Back/BottomLayout/CashOutBtn/CashOutText"); }
  Engine::Image* ExchangeBtnImg() { return LazyBind(_exchangeBtnImg, "Back/BottomLayout/ExchangeBtn"); }
  Engine::Text* ExchangeTextText() { return LazyBind(_exchangeTextText, "Back/BottomLayout/ExchangeBtn/ExchangeText"); }
  // Here the text sits on the button object itself, whereas the cash-out and exchange buttons have
  // an image there and their text on a child.
  Engine::Text* MoreRedeemedBtnText() { return LazyBind(_moreRedeemedBtnText, "Back/BottomLayout/MoreRedeemedBtn"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    RulesBtnBtn = BindPath<Engine::Button>("Back/TopLayout/RulesBtn");
    CloseBtnBtn = BindPath<Engine::Button>("Back/TopLayout/CloseBtn");
    CashOutBtnBtn = BindPath<Engine::Button>("Back/BottomLayout/CashOutBtn");
    ExchangeBtnBtn = BindPath<Engine::Button>("Back/BottomLayout/ExchangeBtn");
    MoreRedeemedBtnBtn = BindPath<Engine::Button>("Back/BottomLayout/MoreRedeemedBtn");
    // Comes after the bindings because the override reads these handles. It also runs before the
    // rest of RdmWalletDetailPanel's Awake, so the currency is not yet set.
    BindButtonEvent();
  }

 private:
  // Caches for the accessors above, empty until first use; read them through the accessors only.
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::RectTransform> _topLayoutRect;
  Engine::Handle<Engine::Text> _titleText;
  Engine::Handle<Engine::Image> _rulesBtnImg;
  Engine::Handle<Engine::Image> _closeBtnImg;
  Engine::Handle<Engine::Text> _balanceLabelText;
  Engine::Handle<Engine::Text> _paypalPointAmountText;
  Engine::Handle<Engine::RectTransform> _redeemCardScrollRect;
  Engine::Handle<Engine::Image> _redeemCardLayoutImg;
  Engine::Handle<Engine::RectTransform> _bottomLayoutRect;
  Engine::Handle<Engine::Image> _cashOutBtnImg;
  Engine::Handle<Engine::Text> _cashOutTextText;
  Engine::Handle<Engine::Image> _exchangeBtnImg;
  Engine::Handle<Engine::Text> _exchangeTextText;
  Engine::Handle<Engine::Text> _moreRedeemedBtnText;
};
