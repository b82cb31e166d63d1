/*
 * Hands the reward popup's component class to the panel registration under its type name.
 */
#include "reward/popups/PopupRegistration.h"

#include "reward/popups/RdmCollectRewardPanel.h"
#include "ui/panels/PanelRegistration.h"

void RegisterPopupComponents(Engine::ComponentRegistry& registry) {
  Nubo::RegisterPanelType<RdmCollectRewardPanel>(registry, "RdmCollectRewardPanel");
}
