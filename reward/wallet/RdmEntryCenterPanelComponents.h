// Widget bindings of RdmEntryCenterPanel by path below the panel root, written by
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

// Locates the widgets of four entry buttons (PayPal card, Amazon card, prize and task) for the
// panel built on this class. Awake fills the public button handles and then calls BindButtonEvent,
// the point at which clicks can be connected. Each image or text accessor hands LazyBind its own
// private handle and a path, so that handle serves as the cache of that one accessor. The paths
// are plain strings, so the compiler does not notice when a widget is renamed or moved.
class RdmEntryCenterPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  // Filled once in Awake and not looked up again by this class, unlike the images and texts below.
  Engine::Handle<Engine::Button> PayPalCardEntryBtnBtn;
  Engine::Handle<Engine::Button> AmazonCardEntryBtnBtn;
  Engine::Handle<Engine::Button> PrizeEntryBtnBtn;
  Engine::Handle<Engine::Button> TaskEntryBtnBtn;

  // The same path is bound as a Button in Awake: one object carries both components. Use the
  // returned pointer at once rather than storing it, because only the handle notices that the
  // widget is gone.
  Engine::Image* PayPalCardEntryBtnImg() { return LazyBind(_payPalCardEntryBtnImg, "PayPalCardEntryBtn"); }
  Engine::Image* PayPalIconImg() { return LazyBind(_payPalIconImg, "PayPalCardEntryBtn/PayPalIcon"); }
  Engine::Text* PayPalLabelText() { return LazyBind(_payPalLabelText, "PayPalCardEntryBtn/PayPalLabel"); }
  Engine::Text* PayPalBalanceText() { return LazyBind(_payPalBalanceText, "PayPalCardEntryBtn/PayPalBalance"); }
  Engine::Image* AmazonCardEntryBtnImg() { return LazyBind(_amazonCardEntryBtnImg, "AmazonCardEntryBtn"); }
  Engine::Image* AmazonIconImg() { return LazyBind(_amazonIconImg, "AmazonCardEntryBtn/AmazonIcon"); }
  Engine::Text* AmazonLabelText() { return LazyBind(_amazonLabelText, "AmazonCardEntryBtn/AmazonLabel"); }
  Engine::Text* AmazonBalanceText() { return LazyBind(_amazonBalanceText, "AmazonCardEntryBtn/AmazonBalance"); }
  Engine::Image* PrizeEntryBtnImg() { return LazyBind(_prizeEntryBtnImg, "PrizeEntryBtn"); }
  Engine::Image* PrizeIconImg() { return LazyBind(_prizeIconImg, "PrizeEntryBtn/PrizeIcon"); }
  Engine::Text* PrizeLabelText() { return LazyBind(_prizeLabelText, "PrizeEntryBtn/PrizeLabel"); }
  Engine::Text* PrizePuzzleCountText() { return LazyBind(_prizePuzzleCountText, "PrizeEntryBtn/PrizePuzzleCount"); }
  Engine::Image* TaskEntryBtnImg() { return LazyBind(_taskEntryBtnImg, "TaskEntryBtn"); }
  Engine::Image* TaskIconImg() { return LazyBind(_taskIconImg, "TaskEntryBtn/TaskIcon"); }
  Engine::Text* TaskLabelText() { return LazyBind(_taskLabelText, "TaskEntryBtn/TaskLabel"); }
  Engine::Text* TaskHintText() { return LazyBind(_taskHintText, "TaskEntryBtn/TaskHint"); }

 protected:
  void Awake() override {
    Nubo::UIPanel::Awake();
    PayPalCardEntryBtnBtn = BindPath<Engine::Button>("PayPalCardEntryBtn");
    AmazonCardEntryBtnBtn = BindPath<Engine::Button>("AmazonCardEntryBtn");
    PrizeEntryBtnBtn = BindPath<Engine::Button>("PrizeEntryBtn");
    TaskEntryBtnBtn = BindPath<Engine::Button>("TaskEntryBtn");
    // Must stay last, so that the hook finds all four button handles already bound.
    BindButtonEvent();
  }

 private:
  // Empty until the matching accessor first runs. Go through the accessor, since reading a handle
  // directly skips the lookup.
  Engine::Handle<Engine::Image> _payPalCardEntryBtnImg;
  Engine::Handle<Engine::Image> _payPalIconImg;
  Engine::Handle<Engine::Text> _payPalLabelText;
  Engine::Handle<Engine::Text> _payPalBalanceText;
  Engine::Handle<Engine::Image> _amazonCardEntryBtnImg;
  Engine::Handle<Engine::Image> _amazonIconImg;
  Engine::Handle<Engine::Text> _amazonLabelText;
  Engine::Handle<Engine::Text> _amazonBalanceText;
  Engine::Handle<Engine::Image> _prizeEntryBtnImg;
  Engine::Handle<Engine::Image> _prizeIconImg;
  Engine::Handle<Engine::Text> _prizeLabelText;
  Engine::Handle<Engine::Text> _prizePuzzleCountText;
  Engine::Handle<Engine::Image> _taskEntryBtnImg;
  Engine::Handle<Engine::Image> _taskIconImg;
  Engine::Handle<Engine::Text> _taskLabelText;
  Engine::Handle<Engine::Text> _taskHintText;
};
