/*
 * Registers the redeem facade, the reusable panel manager and the panel mark under the type names
 * that scenes use. The mark's currencyName goes through its own setter, so that scene data can
 * name the currency in text.
 */
#include "reward/redeem/RedeemRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "reward/common/RdmSolutionExtend.h"
#include "reward/redeem/RdmReUsePanelMark.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RdmSdkManager.h"

#include <stdexcept>

void RegisterRedeemFacadeComponents(Engine::ComponentRegistry& registry) {
  registry.Register<RdmSdkManager>("RdmSdkManager");
  registry.Register<RdmReusePanelManager>("RdmReusePanelManager");
  registry.Register<RdmReUsePanelMark>("RdmReUsePanelMark")
      .Setter("currencyName", [](RdmReUsePanelMark& mark, const nlohmann::json& value, Engine::FieldContext& context) {
        if (!value.is_string()) {
          Engine::ReadField(value, mark.currencyName, context);
          return;
        }
        try {
          mark.currencyName = RdmSolutionExtend::ToEnumType<CurrencyName>(value.get<std::string>());
        } catch (const std::invalid_argument& error) {
          // Turned into the engine's field error with the same message, so a misspelt currency
          // name is reported as bad scene data.
          throw Engine::FieldError(error.what());
        }
      });
}
