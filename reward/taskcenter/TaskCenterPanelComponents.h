// Widget bindings of TaskCenterPanel by path below the panel root, written by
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

// Gives the panel typed access to its widgets by path. Awake resolves the three buttons at once
// and then calls BindButtonEvent, so an override finds their handles filled. Each accessor passes
// its cached handle and path to LazyBind and returns a plain pointer, which the panel tests for
// null before use. The strings must match the widget tree: a node renamed there but not here is no
// longer found.
class TaskCenterPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  Engine::Handle<Engine::Button> DailyTaskBtnBtn;
  Engine::Handle<Engine::Button> LongTaskBtnBtn;
  Engine::Handle<Engine::Button> CloseBtnBtn;

  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::Image* TopBarImg() { return LazyBind(_topBarImg, "Back/TopBar"); }
  Engine::Text* TitleText() { return LazyBind(_titleText, "Back/TopBar/Title"); }
  Engine::RectTransform* TopContentRect() { return LazyBind(_topContentRect, "Back/TopContent"); }
  // The same node as DailyTaskBtnBtn: size and tint go through this picture, clicks through the
  // button.
  Engine::Image* DailyTaskBtnImg() { return LazyBind(_dailyTaskBtnImg, "Back/TopContent/DailyTaskBtn"); }
  Engine::Text* DailyTaskBtnTextText() { return LazyBind(_dailyTaskBtnTextText, "Back/TopContent/DailyTaskBtn/DailyTaskBtnText"); }
  Engine::Image* LongTaskBtnImg() { return LazyBind(_longTaskBtnImg, "Back/TopContent/LongTaskBtn"); }
  Engine::Text* LongTaskBtnTextText() { return LazyBind(_longTaskBtnTextText, "Back/TopContent/LongTaskBtn/LongTaskBtnText"); }
  Engine::RectTransform* DailyTaskScrollRect() { return LazyBind(_dailyTaskScrollRect, "Back/DailyTaskScroll"); }
  // New daily rows are placed under this object. It lies inside DailyTaskScroll, so switching the
  // scroll off hides them all.
  Engine::Image* DailyTaskContentImg() { return LazyBind(_dailyTaskContentImg, "Back/DailyTaskScroll/DailyTaskContent"); }
  Engine::RectTransform* LongTaskScrollRect() { return LazyBind(_longTaskScrollRect, "Back/LongTaskScroll"); }
  Engine::Image* LongTaskContentImg() { return LazyBind(_longTaskContentImg, "Back/LongTaskScroll/LongTaskContent"); }
  // Lies beside Back, not below it, so scaling the body does not scale it and the panel animates
  // it separately.
  Engine::Image* CloseBtnImg() { return LazyBind(_closeBtnImg, "CloseBtn"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    DailyTaskBtnBtn = BindPath<Engine::Button>("Back/TopContent/DailyTaskBtn");
    LongTaskBtnBtn = BindPath<Engine::Button>("Back/TopContent/LongTaskBtn");
    CloseBtnBtn = BindPath<Engine::Button>("CloseBtn");
    // Has to come last: called earlier, it would find empty handles and connect no clicks.
    BindButtonEvent();
  }

 private:
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::Image> _topBarImg;
  Engine::Handle<Engine::Text> _titleText;
  Engine::Handle<Engine::RectTransform> _topContentRect;
  Engine::Handle<Engine::Image> _dailyTaskBtnImg;
  Engine::Handle<Engine::Text> _dailyTaskBtnTextText;
  Engine::Handle<Engine::Image> _longTaskBtnImg;
  Engine::Handle<Engine::Text> _longTaskBtnTextText;
  Engine::Handle<Engine::RectTransform> _dailyTaskScrollRect;
  Engine::Handle<Engine::Image> _dailyTaskContentImg;
  Engine::Handle<Engine::RectTransform> _longTaskScrollRect;
  Engine::Handle<Engine::Image> _longTaskContentImg;
  Engine::Handle<Engine::Image> _closeBtnImg;
};
