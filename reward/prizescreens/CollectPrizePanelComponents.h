// Widget bindings of CollectPrizePanel by path below the panel root, written by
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

class CollectPrizePanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Handle<Engine::Button> GetBtnBtn;

  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::Image* LightImg() { return LazyBind(_lightImg, "Light"); }
  Engine::Image* TitleImg() { return LazyBind(_titleImg, "Title"); }
  Engine::Text* TitleTextText() { return LazyBind(_titleTextText, "Title/TitleText"); }
  Engine::Image* PrizeIconImg() { return LazyBind(_prizeIconImg, "PrizeIcon"); }
  Engine::Image* PuzzleIconImg() { return LazyBind(_puzzleIconImg, "PrizeIcon/PuzzleIcon"); }
  Engine::Text* PrizeDesTextText() { return LazyBind(_prizeDesTextText, "PrizeDesText"); }
  Engine::Image* ProgressBackImg() { return LazyBind(_progressBackImg, "ProgressBack"); }
  Engine::Image* ProgressFillImg() { return LazyBind(_progressFillImg, "ProgressBack/ProgressFill"); }
  Engine::Text* ProgressTextText() { return LazyBind(_progressTextText, "ProgressBack/ProgressText"); }
  Engine::Text* ProgressDetailText() { return LazyBind(_progressDetailText, "ProgressBack/ProgressDetail"); }
  Engine::Image* GetBtnImg() { return LazyBind(_getBtnImg, "GetBtn"); }
  Engine::Text* GetBtnTextText() { return LazyBind(_getBtnTextText, "GetBtn/GetBtnText"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    GetBtnBtn = BindPath<Engine::Button>("GetBtn");
    BindButtonEvent();
  }

 private:
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::Image> _lightImg;
  Engine::Handle<Engine::Image> _titleImg;
  Engine::Handle<Engine::Text> _titleTextText;
  Engine::Handle<Engine::Image> _prizeIconImg;
  Engine::Handle<Engine::Image> _puzzleIconImg;
  Engine::Handle<Engine::Text> _prizeDesTextText;
  Engine::Handle<Engine::Image> _progressBackImg;
  Engine::Handle<Engine::Image> _progressFillImg;
  Engine::Handle<Engine::Text> _progressTextText;
  Engine::Handle<Engine::Text> _progressDetailText;
  Engine::Handle<Engine::Image> _getBtnImg;
  Engine::Handle<Engine::Text> _getBtnTextText;
};
