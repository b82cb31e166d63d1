/*
 * Binds the JSON field names of scene data to the members of PrizeCenterManager: the mode
 * directly, the prizes through their own reader and the currency through a name table.
 */
#include "reward/prize/PrizeRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RegistryFields.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prize/PrizeConfigFields.h"

void RegisterPrizeComponents(Engine::ComponentRegistry& registry) {
  auto manager = Engine::Registry::Register<PrizeCenterManager>(registry, "PrizeCenterManager");
  manager.Field("prizeMode", &PrizeCenterManager::prizeMode)
      .Setter("prizeConfigs", [](PrizeCenterManager& component, const nlohmann::json& value,
                                 Engine::FieldContext& context) {
        // The list is assigned only after every prize has been read, so a FieldError leaves the
        // component's previous prizes in place.
        component.prizeConfigs = ReadPrizeConfigs(value, context);
      });
  Engine::Registry::EnumField(manager, "singlePrizeCurrencyName", &PrizeCenterManager::singlePrizeCurrencyName,
                              {{"USD", CurrencyName::USD}, {"Amazon", CurrencyName::Amazon}, {"GIFT", CurrencyName::GIFT}});
}
