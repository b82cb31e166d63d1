// Widget bindings of PrizeCenterDailyRewardPanel by path below the panel root, written by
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

class PrizeCenterDailyRewardPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Handle<Engine::Button> SignInBtnBtn;

  Engine::Image* MyPrizePuzzleDetailBackImg() { return LazyBind(_myPrizePuzzleDetailBackImg, "MyPrizePuzzleDetailBack"); }
  Engine::Text* TitleText() { return LazyBind(_titleText, "MyPrizePuzzleDetailBack/Title"); }
  Engine::Text* SubTitleText() { return LazyBind(_subTitleText, "MyPrizePuzzleDetailBack/SubTitle"); }
  Engine::Image* SignInBtnImg() { return LazyBind(_signInBtnImg, "MyPrizePuzzleDetailBack/SignInBtn"); }
  Engine::Image* SignInBtnVideoIconImg() { return LazyBind(_signInBtnVideoIconImg, "MyPrizePuzzleDetailBack/SignInBtn/SignInBtnVideoIcon"); }
  Engine::Text* SignInBtnTextText() { return LazyBind(_signInBtnTextText, "MyPrizePuzzleDetailBack/SignInBtn/SignInBtnText"); }
  Engine::Text* SignedTextText() { return LazyBind(_signedTextText, "MyPrizePuzzleDetailBack/SignedText"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    SignInBtnBtn = BindPath<Engine::Button>("MyPrizePuzzleDetailBack/SignInBtn");
    BindButtonEvent();
  }

 private:
  Engine::Handle<Engine::Image> _myPrizePuzzleDetailBackImg;
  Engine::Handle<Engine::Text> _titleText;
  Engine::Handle<Engine::Text> _subTitleText;
  Engine::Handle<Engine::Image> _signInBtnImg;
  Engine::Handle<Engine::Image> _signInBtnVideoIconImg;
  Engine::Handle<Engine::Text> _signInBtnTextText;
  Engine::Handle<Engine::Text> _signedTextText;
};
