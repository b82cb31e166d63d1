// The HUD's button row: auto swipe, level up and ten times. A greyed button has its Button
// component disabled (no clicks) and the grey material on its images; restoring undoes both.
// Init loads the grey material "ImageGrey"; without it buttons are still disabled, only not
// drawn grey. Main thread only.
#pragma once

#include <memory>

#include "game/views/GameBtnType.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class GameBtnView : public Engine::Component {
 public:
  Engine::Handle<Engine::Button> btnAuto;
  Engine::Handle<Engine::Image> imgAuto;
  Engine::Handle<Engine::Image> btnAutoBg;
  Engine::Handle<Engine::Button> btnUp;
  Engine::Handle<Engine::Image> imgUp;
  Engine::Handle<Engine::Image> imgBg;
  Engine::Handle<Engine::Image> imgArr;
  Engine::Handle<Engine::Button> btnX10;
  Engine::Handle<Engine::Image> imgX10;
  Engine::Handle<Engine::Image> btnX10Bg;

  void Init();
  void SetImgGrey(GameBtnType type, bool tGrey);
  // Whether the button is greyed (its Button component disabled); false for an unknown type.
  bool IsGrey(GameBtnType type) const;

 private:
  Engine::Button* ButtonOf(GameBtnType type) const;

  std::shared_ptr<const Engine::Material> _imgGreyMat;
};
