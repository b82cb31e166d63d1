// Widget bindings of PrizeCenterPanel by path below the panel root, written by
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

// Base of PrizeCenterPanel, which fills the list and connects the clicks; this class only finds
// widgets. The paths are the contract with the template: "PrizeCentent" and "PrizeContent" are two
// different objects, the second lying inside the first, so neither spelling can be changed to the
// other.
class PrizeCenterPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  // Valid from Awake on, and still to be checked through Get(), as
  // PrizeCenterPanel::BindButtonEvent does.
  Engine::Handle<Engine::Button> BackBtnBtn;
  Engine::Handle<Engine::Button> LuckyDrawEntryBtnBtn;
  Engine::Handle<Engine::Button> RulesBtnBtn;
  Engine::Handle<Engine::Button> AddressInputButtonBtn;

  // Non-const because a call may store what it found in the handle. Callers check for null, as
  // ScrollToTop and Row do.
  Engine::Image* BgImg() { return LazyBind(_bgImg, "Bg"); }
  Engine::Image* TopContentImg() { return LazyBind(_topContentImg, "TopContent"); }
  Engine::Image* BackBtnImg() { return LazyBind(_backBtnImg, "TopContent/BackBtn"); }
  Engine::Text* TitleText() { return LazyBind(_titleText, "TopContent/Title"); }
  Engine::Image* LuckyDrawEntryBtnImg() { return LazyBind(_luckyDrawEntryBtnImg, "TopContent/LuckyDrawEntryBtn"); }
  Engine::Text* LuckyDrawEntryBtnLabelText() { return LazyBind(_luckyDrawEntryBtnLabelText, "TopContent/LuckyDrawEntryBtn/LuckyDrawEntryBtnLabel"); }
  Engine::Image* RulesBtnImg() { return LazyBind(_rulesBtnImg, "TopContent/RulesBtn"); }
  Engine::Image* PrizeCententImg() { return LazyBind(_prizeCententImg, "PrizeCentent"); }
  Engine::Text* ListTitleText() { return LazyBind(_listTitleText, "PrizeCentent/ListTitle"); }
  // PrizeCenterPanel looks for the list's ScrollRect on this object, while the rows hang below
  // PrizeContent, its child.
  Engine::RectTransform* PrizeMaskRect() { return LazyBind(_prizeMaskRect, "PrizeCentent/PrizeMask"); }
  // Its object is the parent of the prize rows, and its anchored position is the list's scroll
  // position. Without it no row can be made.
  Engine::Image* PrizeContentImg() { return LazyBind(_prizeContentImg, "PrizeCentent/PrizeMask/PrizeContent"); }
  Engine::Image* AddressInputButtonImg() { return LazyBind(_addressInputButtonImg, "AddressInputButton"); }
  Engine::Text* AddressTextText() { return LazyBind(_addressTextText, "AddressInputButton/AddressText"); }

 protected:
  // Runs the base Awake, then binds, then connects.
  void Awake() override {
    Nubo::UIPanel::Awake();
    BackBtnBtn = BindPath<Engine::Button>("TopContent/BackBtn");
    LuckyDrawEntryBtnBtn = BindPath<Engine::Button>("TopContent/LuckyDrawEntryBtn");
    RulesBtnBtn = BindPath<Engine::Button>("TopContent/RulesBtn");
    AddressInputButtonBtn = BindPath<Engine::Button>("AddressInputButton");
    // Reaches PrizeCenterPanel's override, which connects only buttons that are already bound;
    // moved above the assignments, it would connect none.
    BindButtonEvent();
  }

 private:
  // Each handle belongs to exactly one accessor above.
  Engine::Handle<Engine::Image> _bgImg;
  Engine::Handle<Engine::Image> _topContentImg;
  Engine::Handle<Engine::Image> _backBtnImg;
  Engine::Handle<Engine::Text> _titleText;
  Engine::Handle<Engine::Image> _luckyDrawEntryBtnImg;
  Engine::Handle<Engine::Text> _luckyDrawEntryBtnLabelText;
  Engine::Handle<Engine::Image> _rulesBtnImg;
  Engine::Handle<Engine::Image> _prizeCententImg;
  Engine::Handle<Engine::Text> _listTitleText;
  Engine::Handle<Engine::RectTransform> _prizeMaskRect;
  Engine::Handle<Engine::Image> _prizeContentImg;
  Engine::Handle<Engine::Image> _addressInputButtonImg;
  Engine::Handle<Engine::Text> _addressTextText;
};
