// Widget bindings of PrizeCenter2Panel by path below the panel root, written by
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

// An object with a button and a picture is bound twice: BackBtnBtn is the Button at
// "TopContent/BackBtn", BackBtnImg() the Image on that same object. Names are the last path step
// plus a type suffix, so the text at ".../PrizeProgressText" becomes PrizeProgressTextText().
// Paths have to match the object names letter by letter, including the spelling "PrizeCentent"; an
// object renamed in the template alone is no longer found.
class PrizeCenter2PanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  // Empty until Awake has run and assigned there once; unlike the accessors below, nothing here
  // looks a button up a second time.
  Engine::Handle<Engine::Button> BackBtnBtn;
  Engine::Handle<Engine::Button> LuckyDrawEntryBtnBtn;
  Engine::Handle<Engine::Button> AchievementEntryBtnBtn;
  Engine::Handle<Engine::Button> RedeemPrizeBtnBtn;
  Engine::Handle<Engine::Button> MyPrizeRuleBtnBtn;

  // Each accessor hands its own handle and path to LazyBind. The pair has to stay matched: two
  // accessors sharing a handle would share one cached widget. Call the accessor again rather than
  // keeping its pointer, so that a widget that has gone is noticed.
  Engine::Image* BgImg() { return LazyBind(_bgImg, "Bg"); }
  Engine::Image* TopContentImg() { return LazyBind(_topContentImg, "TopContent"); }
  Engine::Image* BackBtnImg() { return LazyBind(_backBtnImg, "TopContent/BackBtn"); }
  Engine::Text* TitleText() { return LazyBind(_titleText, "TopContent/Title"); }
  Engine::Image* LuckyDrawEntryBtnImg() { return LazyBind(_luckyDrawEntryBtnImg, "TopContent/LuckyDrawEntryBtn"); }
  Engine::Text* LuckyDrawEntryBtnLabelText() { return LazyBind(_luckyDrawEntryBtnLabelText, "TopContent/LuckyDrawEntryBtn/LuckyDrawEntryBtnLabel"); }
  Engine::Image* AchievementEntryBtnImg() { return LazyBind(_achievementEntryBtnImg, "TopContent/AchievementEntryBtn"); }
  Engine::Text* AchievementEntryBtnLabelText() { return LazyBind(_achievementEntryBtnLabelText, "TopContent/AchievementEntryBtn/AchievementEntryBtnLabel"); }
  // Bound as a RectTransform, while PrizeCenterPanelComponents binds the same path as an Image:
  // the two classes are not interchangeable.
  Engine::RectTransform* PrizeCententRect() { return LazyBind(_prizeCententRect, "PrizeCentent"); }
  Engine::Image* MyPrizePuzzleDetailBackImg() { return LazyBind(_myPrizePuzzleDetailBackImg, "PrizeCentent/MyPrizePuzzleDetailBack"); }
  Engine::Image* PrizeImageImg() { return LazyBind(_prizeImageImg, "PrizeCentent/MyPrizePuzzleDetailBack/PrizeImage"); }
  Engine::Text* PrizeTipText() { return LazyBind(_prizeTipText, "PrizeCentent/MyPrizePuzzleDetailBack/PrizeTip"); }
  Engine::Image* PrizePuzzleIconImg() { return LazyBind(_prizePuzzleIconImg, "PrizeCentent/MyPrizePuzzleDetailBack/PrizePuzzleIcon"); }
  Engine::Image* PrizeProgressBackImg() { return LazyBind(_prizeProgressBackImg, "PrizeCentent/MyPrizePuzzleDetailBack/PrizeProgressBack"); }
  // The path runs through PrizeProgressBack, so moving that object in the tree changes this path
  // and the progress text's as well.
  Engine::Image* PrizeProgressFillImg() { return LazyBind(_prizeProgressFillImg, "PrizeCentent/MyPrizePuzzleDetailBack/PrizeProgressBack/PrizeProgressFill"); }
  Engine::Text* PrizeProgressTextText() { return LazyBind(_prizeProgressTextText, "PrizeCentent/MyPrizePuzzleDetailBack/PrizeProgressBack/PrizeProgressText"); }
  Engine::Image* RedeemPrizeBtnImg() { return LazyBind(_redeemPrizeBtnImg, "PrizeCentent/MyPrizePuzzleDetailBack/RedeemPrizeBtn"); }
  Engine::Text* RedeemPrizeBtnTextText() { return LazyBind(_redeemPrizeBtnTextText, "PrizeCentent/MyPrizePuzzleDetailBack/RedeemPrizeBtn/RedeemPrizeBtnText"); }
  Engine::Image* MyPrizeLabelBackImg() { return LazyBind(_myPrizeLabelBackImg, "PrizeCentent/MyPrizeLabelBack"); }
  Engine::Text* MyPrizeLabelTextText() { return LazyBind(_myPrizeLabelTextText, "PrizeCentent/MyPrizeLabelBack/MyPrizeLabelText"); }
  Engine::Image* MyPrizeRuleBtnImg() { return LazyBind(_myPrizeRuleBtnImg, "PrizeCentent/MyPrizeLabelBack/MyPrizeRuleBtn"); }

 protected:
  // An override in a derived class has to call this one, or the button handles stay empty and
  // BindButtonEvent is not reached from here.
  void Awake() override {
    Nubo::UIPanel::Awake();
    BackBtnBtn = BindPath<Engine::Button>("TopContent/BackBtn");
    LuckyDrawEntryBtnBtn = BindPath<Engine::Button>("TopContent/LuckyDrawEntryBtn");
    AchievementEntryBtnBtn = BindPath<Engine::Button>("TopContent/AchievementEntryBtn");
    RedeemPrizeBtnBtn = BindPath<Engine::Button>("PrizeCentent/MyPrizePuzzleDetailBack/RedeemPrizeBtn");
    MyPrizeRuleBtnBtn = BindPath<Engine::Button>("PrizeCentent/MyPrizeLabelBack/MyPrizeRuleBtn");
    // Comes last: an override that connects clicks reads the handles assigned above and would find
    // them empty if it ran sooner.
    BindButtonEvent();
  }

 private:
  // Caches behind the accessors, empty until the first call. Read them through the accessors even
  // inside this class, since a bare handle does not look its widget up.
  Engine::Handle<Engine::Image> _bgImg;
  Engine::Handle<Engine::Image> _topContentImg;
  Engine::Handle<Engine::Image> _backBtnImg;
  Engine::Handle<Engine::Text> _titleText;
  Engine::Handle<Engine::Image> _luckyDrawEntryBtnImg;
  Engine::Handle<Engine::Text> _luckyDrawEntryBtnLabelText;
  Engine::Handle<Engine::Image> _achievementEntryBtnImg;
  Engine::Handle<Engine::Text> _achievementEntryBtnLabelText;
  Engine::Handle<Engine::RectTransform> _prizeCententRect;
  Engine::Handle<Engine::Image> _myPrizePuzzleDetailBackImg;
  Engine::Handle<Engine::Image> _prizeImageImg;
  Engine::Handle<Engine::Text> _prizeTipText;
  Engine::Handle<Engine::Image> _prizePuzzleIconImg;
  Engine::Handle<Engine::Image> _prizeProgressBackImg;
  Engine::Handle<Engine::Image> _prizeProgressFillImg;
  Engine::Handle<Engine::Text> _prizeProgressTextText;
  Engine::Handle<Engine::Image> _redeemPrizeBtnImg;
  Engine::Handle<Engine::Text> _redeemPrizeBtnTextText;
  Engine::Handle<Engine::Image> _myPrizeLabelBackImg;
  Engine::Handle<Engine::Text> _myPrizeLabelTextText;
  Engine::Handle<Engine::Image> _myPrizeRuleBtnImg;
};
