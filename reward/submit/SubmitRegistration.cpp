/*
 * Makes the five submission panels known to the component registry, each under its own class name,
 * and lists the members that take their values from the scene.
 */
#include "reward/submit/SubmitRegistration.h"

#include "reward/submit/RedeemCashNotEnoughPanel.h"
#include "reward/submit/RedeemRulesPanel.h"
#include "reward/submit/SubmitAccountInfoPanel.h"
#include "reward/submit/SubmitAddressInfoPanel.h"
#include "reward/submit/SubmitResultPanel.h"
#include "ui/panels/PanelRegistration.h"

void RegisterSubmitComponents(Engine::ComponentRegistry& registry) {
  // Each name is a string separate from the member pointer beside it, so renaming the C++ member
  // does not change the registered name. A new editor member needs its own Field entry here.
  Nubo::RegisterPanelType<SubmitAccountInfoPanel>(registry, "SubmitAccountInfoPanel")
      .Field("backSprites", &SubmitAccountInfoPanel::backSprites)
      .Field("closeBtnSprites", &SubmitAccountInfoPanel::closeBtnSprites)
      .Field("titleIconSprites", &SubmitAccountInfoPanel::titleIconSprites)
      .Field("submitSprites", &SubmitAccountInfoPanel::submitSprites)
      .Field("inputBackSprites", &SubmitAccountInfoPanel::inputBackSprites)
      .Field("inputSprites", &SubmitAccountInfoPanel::inputSprites)
      .Field("desTextColors", &SubmitAccountInfoPanel::desTextColors)
      .Field("accountInput", &SubmitAccountInfoPanel::accountInput)
      .Field("emailInput", &SubmitAccountInfoPanel::emailInput);
  // Has no Field entries, because this panel declares no editor members and finds its widgets by
  // path.
  Nubo::RegisterPanelType<SubmitAddressInfoPanel>(registry, "SubmitAddressInfoPanel");
  Nubo::RegisterPanelType<SubmitResultPanel>(registry, "SubmitResultPanel")
      .Field("backSprites", &SubmitResultPanel::backSprites)
      .Field("iconSprites", &SubmitResultPanel::iconSprites)
      .Field("okSprites", &SubmitResultPanel::okSprites)
      .Field("desTextColor", &SubmitResultPanel::desTextColor)
      .Field("idTextColor", &SubmitResultPanel::idTextColor);
  Nubo::RegisterPanelType<RedeemCashNotEnoughPanel>(registry, "RedeemCashNotEnoughPanel");
  Nubo::RegisterPanelType<RedeemRulesPanel>(registry, "RedeemRulesPanel");
}
