// Widget bindings of RdmCollectRewardPanel by path below the panel root, written by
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

// Gives the popup typed access to its widgets. The buttons are public handles filled in Awake,
// because their clicks are connected there; the other widgets go through accessors that pass a
// cached handle and a path to LazyBind. Callers test what they get for null before use. Each path
// spells out the nesting of the tree, so renaming a parent such as "Back" affects the paths of its
// children as well.
class RdmCollectRewardPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  // The four button handles are empty until Awake has run. Their users call Get() each time and
  // skip a button that is null.
  Engine::Handle<Engine::Button> VideoCollectBtnBtn;
  Engine::Handle<Engine::Button> ClaimX2BtnBtn;
  Engine::Handle<Engine::Button> NormalCollectBtnBtn;
  Engine::Handle<Engine::Button> CloseBtnBtn;

  // Black lies beside Back, not below it, so the dimming fades without taking part in the body's
  // scaling.
  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  // As a child of Back, the light turns by its own rotation while it grows and shrinks with the
  // body.
  Engine::Image* LightImg() { return LazyBind(_lightImg, "Back/Light"); }
  Engine::Image* DesImgImg() { return LazyBind(_desImgImg, "Back/DesImg"); }
  Engine::RectTransform* ParticleRect() { return LazyBind(_particleRect, "Back/DesImg/Particle"); }
  Engine::RectTransform* SparksRect() { return LazyBind(_sparksRect, "Back/DesImg/Particle/Sparks"); }
  Engine::Image* TopBarImg() { return LazyBind(_topBarImg, "Back/TopBar"); }
  Engine::Text* TitleText() { return LazyBind(_titleText, "Back/TopBar/Title"); }
  Engine::Image* PalPalIconImg() { return LazyBind(_palPalIconImg, "Back/PalPalIcon"); }
  Engine::Text* PayPalPointNumberText() { return LazyBind(_payPalPointNumberText, "Back/PalPalIcon/PayPalPointNumber"); }
  Engine::Text* UsdTextText() { return LazyBind(_usdTextText, "Back/PalPalIcon/PayPalPointNumber/UsdText"); }
  // Shares its path with VideoCollectBtnBtn, so deactivating that button's object hides this image
  // and the icon and text below it.
  Engine::Image* VideoCollectBtnImg() { return LazyBind(_videoCollectBtnImg, "Back/VideoCollectBtn"); }
  Engine::Image* VideoIconImg() { return LazyBind(_videoIconImg, "Back/VideoCollectBtn/VideoIcon"); }
  Engine::Text* VideoCollectBtnTextText() { return LazyBind(_videoCollectBtnTextText, "Back/VideoCollectBtn/VideoCollectBtnText"); }
  Engine::Image* ClaimX2BtnImg() { return LazyBind(_claimX2BtnImg, "Back/ClaimX2Btn"); }
  Engine::Image* ClaimX2BtnVideoIconImg() { return LazyBind(_claimX2BtnVideoIconImg, "Back/ClaimX2Btn/ClaimX2BtnVideoIcon"); }
  Engine::Text* ClaimX2BtnTextText() { return LazyBind(_claimX2BtnTextText, "Back/ClaimX2Btn/ClaimX2BtnText"); }
  Engine::Image* NormalCollectBtnImg() { return LazyBind(_normalCollectBtnImg, "Back/NormalCollectBtn"); }
  Engine::Text* NormalCollectBtnTextText() { return LazyBind(_normalCollectBtnTextText, "Back/NormalCollectBtn/NormalCollectBtnText"); }
  Engine::Image* CloseBtnImg() { return LazyBind(_closeBtnImg, "Back/CloseBtn"); }

 protected:
  // The order matters: BindButtonEvent is overridden by the popup and connects to the handles
  // filled just above it. Called earlier, it would find them empty and connect nothing.
  void Awake() override {
    Nubo::UIPanel::Awake();
    VideoCollectBtnBtn = BindPath<Engine::Button>("Back/VideoCollectBtn");
    ClaimX2BtnBtn = BindPath<Engine::Button>("Back/ClaimX2Btn");
    NormalCollectBtnBtn = BindPath<Engine::Button>("Back/NormalCollectBtn");
    CloseBtnBtn = BindPath<Engine::Button>("Back/CloseBtn");
    BindButtonEvent();
  }

 private:
  // One cache per accessor. Two paths sharing a handle could return each other's widget. They are
  // private, so the popup has to go through the accessors, which renew a lookup whose widget is
  // gone.
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::Image> _lightImg;
  Engine::Handle<Engine::Image> _desImgImg;
  Engine::Handle<Engine::RectTransform> _particleRect;
  Engine::Handle<Engine::RectTransform> _sparksRect;
  Engine::Handle<Engine::Image> _topBarImg;
  Engine::Handle<Engine::Text> _titleText;
  Engine::Handle<Engine::Image> _palPalIconImg;
  Engine::Handle<Engine::Text> _payPalPointNumberText;
  Engine::Handle<Engine::Text> _usdTextText;
  Engine::Handle<Engine::Image> _videoCollectBtnImg;
  Engine::Handle<Engine::Image> _videoIconImg;
  Engine::Handle<Engine::Text> _videoCollectBtnTextText;
  Engine::Handle<Engine::Image> _claimX2BtnImg;
  Engine::Handle<Engine::Image> _claimX2BtnVideoIconImg;
  Engine::Handle<Engine::Text> _claimX2BtnTextText;
  Engine::Handle<Engine::Image> _normalCollectBtnImg;
  Engine::Handle<Engine::Text> _normalCollectBtnTextText;
  Engine::Handle<Engine::Image> _closeBtnImg;
};
