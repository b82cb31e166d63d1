/*
 * Registers the clock component with no fields, so scene data sets nothing on it.
 */
#include "reward/time/TimeRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "reward/time/RdmTimeManager.h"

void RegisterTimeComponents(Engine::ComponentRegistry& registry) {
  registry.Register<RdmTimeManager>("RdmTimeManager");
}
