/*
 * Makes the currency components known to the engine's registry, so that scene data can name them
 * and fill their public members. Each registration ties a component name to a type and each field
 * name to a member. The quoted names are what scene data refers to: a C++ member can be renamed
 * freely, but changing its text here breaks existing scenes.
 */
#include "reward/currency/CurrencyRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RegistryFields.h"
#include "reward/currency/CollectTweenUI.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyConfigField.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/currency/CurrencyRisingTween.h"
#include "reward/currency/RdmCurrencyBalanceUpdater.h"
#include "reward/currency/RdmCurrencyCollectTweenPanel.h"

void RegisterCurrencyComponents(Engine::ComponentRegistry& registry) {
  // A setter is used because the list needs its own parser. The member is assigned only after the
  // whole list has been read, so an error leaves the previous value in place.
  registry.Register<CurrencyManager>("CurrencyManager")
      .Setter("currencyConfigs", [](CurrencyManager& manager, const nlohmann::json& value,
                                    Engine::FieldContext& context) {
        manager.currencyConfigs = ReadCurrencyConfigs(value, context);
      });

  // Held in a variable because EnumField is a free function that takes the registration as an
  // argument.
  auto balance = Engine::Registry::Register<RdmCurrencyBalanceUpdater>(registry, "RdmCurrencyBalanceUpdater");
  balance.Field("preStr", &RdmCurrencyBalanceUpdater::preStr).Field("postStr", &RdmCurrencyBalanceUpdater::postStr);
  // These names repeat the ones ToName returns; a new currency has to be added here as well as in
  // that table and in RdmSolutionExtend's value count.
  Engine::Registry::EnumField(balance, "currencyName", &RdmCurrencyBalanceUpdater::currencyName,
                              {{"USD", CurrencyName::USD}, {"Amazon", CurrencyName::Amazon}, {"GIFT", CurrencyName::GIFT}});

  registry.Register<CurrencyRisingTween>("CurrencyRisingTween")
      .Field("rectTransform", &CurrencyRisingTween::rectTransform)
      .Field("iconImg", &CurrencyRisingTween::iconImg)
      .Field("valueText", &CurrencyRisingTween::valueText);

  registry.Register<CollectTweenUI>("CollectTweenUI").Field("image", &CollectTweenUI::image);

  registry.Register<RdmCurrencyCollectTweenPanel>("RdmCurrencyCollectTweenPanel")
      .Field("collectTweenUiTemplate", &RdmCurrencyCollectTweenPanel::collectTweenUiTemplate)
      .Field("risingTweenUiTemplate", &RdmCurrencyCollectTweenPanel::risingTweenUiTemplate);

  // Awake subscribes through the overlay handle, so an overlay assigned later would not pass its
  // coins on to the displayed balance.
  registry.Register<CurrencyCollectManager>("CurrencyCollectManager")
      .Field("rdmCurrencyCollectTweenPanel", &CurrencyCollectManager::rdmCurrencyCollectTweenPanel)
      .Field("ppTweenTargetTrans", &CurrencyCollectManager::ppTweenTargetTrans)
      .Field("amTweenTargetTrans", &CurrencyCollectManager::amTweenTargetTrans)
      .Field("prizeTweenTargetTrans", &CurrencyCollectManager::prizeTweenTargetTrans);
}
