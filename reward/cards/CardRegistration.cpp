/*
 * Registers the two scene components of the cards by type name and connects the card list field to
 * its JSON reader.
 */
#include "reward/cards/CardRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "reward/cards/CardConfigFields.h"
#include "reward/cards/RdmRedeemCardConfigManager.h"
#include "reward/cards/RdmRedeemManager.h"

void RegisterCardComponents(Engine::ComponentRegistry& registry) {
  registry.Register<RdmRedeemCardConfigManager>("RdmRedeemCardConfigManager")
      .Setter("rdmRedeemCardConfigs",
              [](RdmRedeemCardConfigManager& manager, const nlohmann::json& value, Engine::FieldContext&) {
                // The reader throws before the assignment, so a bad list leaves the manager's
                // previous one in place.
                manager.rdmRedeemCardConfigs = CardConfigFields::ReadCardConfigs(value);
              });
  registry.Register<RdmRedeemManager>("RdmRedeemManager");
}
