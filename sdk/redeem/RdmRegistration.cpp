/*
 * Ties the name "RdmSdk" to its component class, in a given registry or the global one.
 */
#include "sdk/redeem/RdmRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "sdk/redeem/RdmSdk.h"

namespace RdmNS {

void RegisterRdmComponents(Engine::ComponentRegistry& registry) { registry.Register<RdmSdk>("RdmSdk"); }

void RegisterRdmComponents() { RegisterRdmComponents(Engine::ComponentRegistry::Global()); }

}  // namespace RdmNS
