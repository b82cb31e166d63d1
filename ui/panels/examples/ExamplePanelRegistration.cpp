/*
 * Binds the example panel class to its type name in the global component registry.
 */
#include "ui/panels/examples/ExamplePanelRegistration.h"

#include "ui/panels/PanelRegistration.h"
#include "ui/panels/examples/RedeemCashNotEnoughPanel.h"

void RegisterExamplePanelTypes() {
  Nubo::RegisterPanelType<RedeemCashNotEnoughPanel>(Engine::ComponentRegistry::Global(), "RedeemCashNotEnoughPanel");
}
