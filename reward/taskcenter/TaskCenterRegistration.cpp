/*
 * Binds the type names and field names used in scene data to the C++ components of the task
 * center. The panel goes through the panel helper, while its two row types register directly with
 * the engine's registry.
 */
#include "reward/taskcenter/TaskCenterRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "reward/taskcenter/DailyTaskUI.h"
#include "reward/taskcenter/LongTaskUI.h"
#include "reward/taskcenter/TaskCenterPanel.h"
#include "ui/panels/PanelRegistration.h"

// Each string is a key that scenes and templates look up, so renaming a C++ member is harmless
// while its string stays the same, but changing a string breaks the data that uses it.
void RegisterTaskCenterComponents(Engine::ComponentRegistry& registry) {
  Nubo::RegisterPanelType<TaskCenterPanel>(registry, "TaskCenterPanel")
      .Field("dailyTaskUiTemplate", &TaskCenterPanel::dailyTaskUiTemplate)
      .Field("longTaskUiTemplate", &TaskCenterPanel::longTaskUiTemplate);
  // The rows are plain components, so they skip the panel helper and get no panel fields.
  registry.Register<DailyTaskUI>("DailyTaskUI")
      .Field("taskDes", &DailyTaskUI::taskDes)
      .Field("taskIcon", &DailyTaskUI::taskIcon)
      .Field("progressFill", &DailyTaskUI::progressFill)
      .Field("progressText", &DailyTaskUI::progressText)
      .Field("rewardText", &DailyTaskUI::rewardText)
      .Field("rewardIcon", &DailyTaskUI::rewardIcon)
      .Field("claimBtn", &DailyTaskUI::claimBtn)
      .Field("claimBtnText", &DailyTaskUI::claimBtnText)
      .Field("typeIcons", &DailyTaskUI::typeIcons);
  registry.Register<LongTaskUI>("LongTaskUI")
      .Field("taskDes", &LongTaskUI::taskDes)
      .Field("rewardText", &LongTaskUI::rewardText)
      .Field("redeemBtn", &LongTaskUI::redeemBtn)
      .Field("redeemBtnText", &LongTaskUI::redeemBtnText);
}
