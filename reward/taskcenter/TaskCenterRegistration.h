// Makes the task center's component types known to scenes and templates by name:
// "TaskCenterPanel" (fields dailyTaskUiTemplate, longTaskUiTemplate and the panel's
// addToUIManager), "DailyTaskUI" (taskDes, taskIcon, progressFill, progressText, rewardText,
// rewardIcon, claimBtn, claimBtnText, typeIcons) and "LongTaskUI" (taskDes, rewardText,
// redeemBtn, redeemBtnText). Call at start-up, before the game scene loads. Main thread only.
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterTaskCenterComponents(Engine::ComponentRegistry& registry);
