// Widget bindings of WaitingPanel, by path below the panel root, looked up on first use and
// again while what they found is gone. Mechanical code that follows the panel's widget tree.
// Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "ui/panels/IUIPanelComponents.h"
#include "ui/panels/UIPanel.h"

class WaitingPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* SpinImg() { return LazyBind(_spinImg, "Spin"); }

 private:
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _spinImg;
};
