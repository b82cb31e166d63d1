// Widget bindings of LoadingPanel, by path below the panel root, looked up on first use and
// again while what they found is gone. Mechanical code that follows the panel's widget tree.
// Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/panels/IUIPanelComponents.h"
#include "ui/panels/UIPanel.h"

class LoadingPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::Image* LogoImg() { return LazyBind(_logoImg, "Logo"); }
  Engine::Image* ProgressBackImg() { return LazyBind(_progressBackImg, "ProgressBack"); }
  Engine::Image* ProgressFillImg() { return LazyBind(_progressFillImg, "ProgressBack/ProgressFill"); }
  Engine::Text* LoadingTextText() { return LazyBind(_loadingTextText, "LoadingText"); }

 private:
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::Image> _logoImg;
  Engine::Handle<Engine::Image> _progressBackImg;
  Engine::Handle<Engine::Image> _progressFillImg;
  Engine::Handle<Engine::Text> _loadingTextText;
};
