/*
 * Binds the names used in scene data to component types and their members. Most fields are tied
 * directly to a member pointer, while dataList goes through a setter because its JSON objects need
 * their own reader. The strings are the keys scenes are written with, so renaming one here breaks
 * the scenes that use it.
 */
#include "reward/fly/FlyRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "reward/fly/ChooseFourRewardBtnUI.h"
#include "reward/fly/ChooseFourRewardDataField.h"
#include "reward/fly/ChooseFourRewardPanel.h"
#include "reward/fly/FlyRewardManager.h"
#include "reward/fly/RdmFlyPanel.h"
#include "ui/panels/PanelRegistration.h"

void RegisterFlyComponents(Engine::ComponentRegistry& registry) {
  registry.Register<FlyRewardManager>("FlyRewardManager")
      .Setter("dataList", [](FlyRewardManager& manager, const nlohmann::json& value, Engine::FieldContext&) {
        // The assignment happens after the reader has returned, so a FieldError leaves the
        // previous list untouched.
        manager.dataList = ReadChooseFourRewardDataList(value);
      });
  Nubo::RegisterPanelType<RdmFlyPanel>(registry, "RdmFlyPanel");
  Nubo::RegisterPanelType<ChooseFourRewardPanel>(registry, "ChooseFourRewardPanel")
      .Field("btnUis", &ChooseFourRewardPanel::btnUis);
  registry.Register<ChooseFourRewardBtnUI>("ChooseFourRewardBtnUI")
      .Field("lockContent", &ChooseFourRewardBtnUI::lockContent)
      .Field("rewardContent", &ChooseFourRewardBtnUI::rewardContent)
      .Field("lockImage", &ChooseFourRewardBtnUI::lockImage)
      .Field("rewardItemImage", &ChooseFourRewardBtnUI::rewardItemImage)
      .Field("rewardValue", &ChooseFourRewardBtnUI::rewardValue)
      .Field("btn", &ChooseFourRewardBtnUI::btn);
}
