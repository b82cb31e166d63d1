/*
 * Binds the sign-in types to the names scene data uses for them, and their public handles and enum
 * values to field names. Panels go through RegisterPanelType and the other components through the
 * plain registry. The names are string literals separate from the C++ identifiers, so renaming a
 * member here does not rename it in scenes.
 */
#include "reward/daily/DailyRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RegistryFields.h"
#include "reward/daily/DailyManager.h"
#include "reward/daily/DailyRewardPanel.h"
#include "reward/daily/DailySignUI.h"
#include "reward/daily/MyPrizeCenterDailySignUI.h"
#include "reward/daily/PrizeCenterDailyManager.h"
#include "reward/daily/PrizeCenterDailyRewardPanel.h"
#include "ui/panels/PanelRegistration.h"

void RegisterDailyComponents(Engine::ComponentRegistry& registry) {
  // Neither manager exposes a field, so scene data can place them but sets nothing on them through
  // this registration.
  registry.Register<Nubo::DailyManager>("DailyManager");
  registry.Register<Nubo::PrizeCenterDailyManager>("PrizeCenterDailyManager");
  // A dailyManager wired in the scene lets this panel be shown without arguments; a handle passed
  // to Show replaces it.
  Nubo::RegisterPanelType<DailyRewardPanel>(registry, "DailyRewardPanel")
      .Field("blackImage", &DailyRewardPanel::blackImage)
      .Field("backImage", &DailyRewardPanel::backImage)
      .Field("signInBtn", &DailyRewardPanel::signInBtn)
      .Field("dailyManager", &DailyRewardPanel::dailyManager);
  registry.Register<DailySignUI>("DailySignUI")
      .Field("checkImg", &DailySignUI::checkImg)
      .Field("claimBtn", &DailySignUI::claimBtn)
      .Field("coinValueText", &DailySignUI::coinValueText)
      .Field("dayText", &DailySignUI::dayText);
  Nubo::RegisterPanelType<PrizeCenterDailyRewardPanel>(registry, "PrizeCenterDailyRewardPanel");
  // Kept in a local because EnumField takes the registration as its first argument and so cannot
  // be chained like Field.
  auto day = Engine::Registry::Register<MyPrizeCenterDailySignUI>(registry, "MyPrizeCenterDailySignUI");
  day.Field("checkImg", &MyPrizeCenterDailySignUI::checkImg)
      .Field("valueBackImg", &MyPrizeCenterDailySignUI::valueBackImg)
      .Field("prizeIconImg", &MyPrizeCenterDailySignUI::prizeIconImg)
      .Field("valueText", &MyPrizeCenterDailySignUI::valueText)
      .Field("dayText", &MyPrizeCenterDailySignUI::dayText);
  Engine::Registry::EnumField(day, "currencyName", &MyPrizeCenterDailySignUI::currencyName,
                              {{"USD", CurrencyName::USD}, {"Amazon", CurrencyName::Amazon}, {"GIFT", CurrencyName::GIFT}});
  // A new event needs an entry here before it can be given by name. Capitals differ between
  // entries, as in "FlyAm" and "FlyAM1", so copy a name exactly.
  Engine::Registry::EnumField(day, "eventName", &MyPrizeCenterDailySignUI::eventName,
                              {{"FreePP", RdmEventName::FreePP},         {"FlyPP", RdmEventName::FlyPP},
                               {"PassLevel", RdmEventName::PassLevel},   {"Combo", RdmEventName::Combo},
                               {"BigNumber", RdmEventName::BigNumber},   {"BallPP", RdmEventName::BallPP},
                               {"LevelPP", RdmEventName::LevelPP},       {"FlyPP1", RdmEventName::FlyPP1},
                               {"FlyPP2", RdmEventName::FlyPP2},         {"LevelUpPP", RdmEventName::LevelUpPP},
                               {"BonusTimePP", RdmEventName::BonusTimePP}, {"FreeAm", RdmEventName::FreeAm},
                               {"FlyAm", RdmEventName::FlyAm},           {"BallAm", RdmEventName::BallAm},
                               {"iPhoneRv", RdmEventName::iPhoneRv},     {"LevelAM", RdmEventName::LevelAM},
                               {"GiftRv", RdmEventName::GiftRv},         {"FlyAM1", RdmEventName::FlyAM1},
                               {"FlyAM2", RdmEventName::FlyAM2}});
}
