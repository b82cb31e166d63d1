// The haptics switch button: shows the on or off picture of the current state, follows every
// change, and switches (then gives a selection pulse) when pressed. Hidden on tablets and
// players, where no switch is offered. Main thread only.
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <memory>

class VibratorBtnUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Button> btn;
  Engine::Handle<Engine::Image> btnImg;
  std::shared_ptr<const Engine::Texture> vibratorOnSprite;
  std::shared_ptr<const Engine::Texture> vibratorOffSprite;

  void OnClick();
  void UpdateInfo(bool isVibratorEnable);

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::Connection _click;
};
