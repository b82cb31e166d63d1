// Widget bindings of ShowInterPanel by path below the panel root: the full-screen dimmer "Black"
// and the countdown label "CountDown", looked up on first use (and again while what they found
// is gone). Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/panels/IUIPanelComponents.h"
#include "ui/panels/UIPanel.h"

namespace PlovexNS {

class ShowInterPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Text* CountDownText() { return LazyBind(_countDownText, "CountDown"); }

 private:
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Text> _countDownText;
};

}  // namespace PlovexNS
