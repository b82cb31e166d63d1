/*
 * Fills two registries in one pass. The component registry gets each view type with the names of
 * the fields that template data may set, and GameClasses then gets the forms and panels paired
 * with their base class. Plain views such as BgView or RealMoneyView appear only in the first,
 * while forms and panels need an entry in both.
 */
#include "game/views/GameViewRegistration.h"

#include <vector>

#include "framework/core/GameClasses.h"
#include "game/views/BgView.h"
#include "game/views/CountDownUIForm.h"
#include "game/views/GameBtnView.h"
#include "game/views/GameUIForm.h"
#include "game/views/GetMoneyStringUIForm.h"
#include "game/views/GiftBoxUIForm.h"
#include "game/views/LoadingPanel.h"
#include "game/views/MoneyStringView.h"
#include "game/views/ProgressCanvasView.h"
#include "game/views/PropsCountDownView.h"
#include "game/views/RealMoneyView.h"
#include "game/views/ResidueGroupView.h"
#include "game/views/WaitingPanel.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldCodec.h"
#include "ui/panels/PanelRegistration.h"

void RegisterGameViewTypes() {
  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();

  // The string is the key and the member pointer is where the value goes. The two are not linked
  // by the compiler, so renaming a member does not rename its key, and a changed key no longer
  // matches data written with the old one.
  registry.Register<GameBtnView>("GameBtnView")
      .Field("btnAuto", &GameBtnView::btnAuto)
      .Field("imgAuto", &GameBtnView::imgAuto)
      .Field("btnAutoBg", &GameBtnView::btnAutoBg)
      .Field("btnUp", &GameBtnView::btnUp)
      .Field("imgUp", &GameBtnView::imgUp)
      .Field("imgBg", &GameBtnView::imgBg)
      .Field("imgArr", &GameBtnView::imgArr)
      .Field("btnX10", &GameBtnView::btnX10)
      .Field("imgX10", &GameBtnView::imgX10)
      .Field("btnX10Bg", &GameBtnView::btnX10Bg);
  // currFill has no key here because ProgressCanvasView::UsePacing picks it at run time from the
  // two fills registered below.
  registry.Register<ProgressCanvasView>("ProgressCanvasView")
      .Field("commonPro", &ProgressCanvasView::commonPro)
      .Field("ppPro", &ProgressCanvasView::ppPro)
      .Field("commonFill", &ProgressCanvasView::commonFill)
      .Field("ppFill", &ProgressCanvasView::ppFill);
  registry.Register<ResidueGroupView>("ResidueGroupView");
  // Only the two widgets come from data; the completion action is handed over in StartUseProp.
  registry.Register<PropsCountDownView>("PropsCountDownView")
      .Field("txtCountDown", &PropsCountDownView::txtCountDown)
      .Field("ImgCounDownFill", &PropsCountDownView::ImgCounDownFill);
  registry.Register<GameUIForm>("GameUIForm")
      .Field("txtMoneySum", &GameUIForm::txtMoneySum)
      .Field("txtAutoLv", &GameUIForm::txtAutoLv)
      .Field("txtUpLv", &GameUIForm::txtUpLv)
      .Field("txtPay", &GameUIForm::txtPay)
      .Field("txtX10Value", &GameUIForm::txtX10Value)
      .Field("imgArrUpOrDown", &GameUIForm::imgArrUpOrDown)
      .Field("residueGroupView", &GameUIForm::residueGroupView)
      .Field("propsCountDownView", &GameUIForm::propsCountDownView)
      .Field("btnView", &GameUIForm::btnView)
      .Field("progress", &GameUIForm::progress)
      .Field("txtSwipeSpeed", &GameUIForm::txtSwipeSpeed);
  registry.Register<CountDownUIForm>("CountDownUIForm")
      .Field("txtHeadline", &CountDownUIForm::txtHeadline)
      .Field("txtCountDown", &CountDownUIForm::txtCountDown)
      .Field("txtHint", &CountDownUIForm::txtHint);
  registry.Register<GiftBoxUIForm>("GiftBoxUIForm")
      .Field("bgLight", &GiftBoxUIForm::bgLight)
      .Field("doubleClick", &GiftBoxUIForm::doubleClick)
      .Field("freeClick", &GiftBoxUIForm::freeClick);
  registry.Register<GetMoneyStringUIForm>("GetMoneyStringUIForm")
      .Field("bgLight", &GetMoneyStringUIForm::bgLight)
      .Field("imgGetString", &GetMoneyStringUIForm::imgGetString);
  registry.Register<RealMoneyView>("RealMoneyView")
      .Field("txtRealMoneyNum", &RealMoneyView::txtRealMoneyNum)
      .Field("stackImages", &RealMoneyView::stackImages);
  registry.Register<MoneyStringView>("MoneyStringView")
      .Field("imgMoneyString", &MoneyStringView::imgMoneyString)
      .Field("txtMoneyStrNum", &MoneyStringView::txtMoneyStrNum);
  registry.Register<BgView>("BgView")
      .Field("changeSpeed", &BgView::changeSpeed)
      .Setter("bgArr", [](BgView& view, const nlohmann::json& value, Engine::FieldContext& context) {
        std::vector<Engine::Handle<Engine::Image>> layers;
        Engine::ReadField(value, layers, context);
        if (layers.size() != view.bgArr.size()) throw Engine::FieldError("bgArr needs exactly two images");
        view.bgArr = {layers[0], layers[1]};
      });
  // Panels go through the Nubo helper instead of a direct Register call, and no fields are listed
  // for them; LoadingPanel finds its widgets by path instead.
  Nubo::RegisterPanelType<LoadingPanel>(registry, "LoadingPanel");
  Nubo::RegisterPanelType<WaitingPanel>(registry, "WaitingPanel");

  using Qorvin::CommonUI::BaseUIForm;
  // The base class given here separates the two families: forms are entered under BaseUIForm,
  // panels under Nubo::UIPanel.
  Qorvin::GameClasses::Register<GameUIForm, BaseUIForm>();
  Qorvin::GameClasses::Register<CountDownUIForm, BaseUIForm>();
  Qorvin::GameClasses::Register<GiftBoxUIForm, BaseUIForm>();
  Qorvin::GameClasses::Register<GetMoneyStringUIForm, BaseUIForm>();
  Qorvin::GameClasses::Register<LoadingPanel, Nubo::UIPanel>();
  Qorvin::GameClasses::Register<WaitingPanel, Nubo::UIPanel>();
}
