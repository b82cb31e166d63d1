/*
 * Binds every prize screen class listed here to a type name and binds its members to field names,
 * so that component data can be turned into live objects. Item components go in through
 * registry.Register and panels through Nubo::RegisterPanelType; both give back a builder on which
 * the field calls are chained. Field binds a member directly, while Setter runs a lambda for
 * values that need converting first, such as an enum stored by name. ReadName does that conversion
 * and reports bad input as Engine::FieldError. RegisterPrizeScreenComponents is the one entry
 * point and runs the items, the panels and the mode connection in turn.
 */
#include "reward/prizescreens/PrizeScreensRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldCodec.h"
#include "platform/ui/RegistryFields.h"
#include "reward/common/RdmSolutionExtend.h"
#include "reward/prizescreens/CollectPrizePanel.h"
#include "reward/prizescreens/GiftDetailConditionUI.h"
#include "reward/prizescreens/GiftDetailPanel.h"
#include "reward/prizescreens/LuckyDrawItemUI.h"
#include "reward/prizescreens/PrizeCenter2AchievementPanel.h"
#include "reward/prizescreens/PrizeCenter2LongTaskUI.h"
#include "reward/prizescreens/PrizeCenter2LuckyDrawPanel.h"
#include "reward/prizescreens/PrizeCenter2Panel.h"
#include "reward/prizescreens/PrizeCenterPanel.h"
#include "reward/prizescreens/PrizeEntry.h"
#include "reward/prizescreens/PrizeLuckyDrawPanel.h"
#include "reward/prizescreens/PrizeMode2LuckyDrawItemUI.h"
#include "reward/prizescreens/PrizeProgressUI.h"
#include "reward/prizescreens/PrizePuzzleCountLabel.h"
#include "reward/prizescreens/PrizePuzzlePopUI.h"
#include "reward/prizescreens/UIJumpTween.h"
#include "reward/tasks/TaskConfigFields.h"
#include "ui/panels/PanelRegistration.h"

#include <stdexcept>
#include <string>

namespace {

// A currency or occasion by its exact name.
template <class E>
E ReadName(const nlohmann::json& value) {
  // Checked before get<std::string>(), which would throw the JSON library's own type error instead
  // of a FieldError. A value of 3 gives "expected a name, got 3".
  if (!value.is_string()) throw Engine::FieldError("expected a name, got " + value.dump());
  try {
    // An unknown name surfaces as std::invalid_argument, which is the one exception type
    // translated here; others pass through unchanged.
    return RdmSolutionExtend::ToEnumType<E>(value.get<std::string>());
  } catch (const std::invalid_argument& error) {
    // The message is kept and the type changes, so a caller handles a wrong JSON type and an
    // unknown name in the same way.
    throw Engine::FieldError(error.what());
  }
}

// The quoted names are what the data refers to, and the member pointers are what the compiler
// checks. Renaming a C++ member is harmless as long as its string stays; changing a string cuts
// off data that still uses the old one, and the compiler will not notice.
void RegisterItems(Engine::ComponentRegistry& registry) {
  registry.Register<PrizeProgressUI>("PrizeProgressUI")
      .Field("prizeIcon", &PrizeProgressUI::prizeIcon)
      .Field("prizeName", &PrizeProgressUI::prizeName)
      .Field("progressFill", &PrizeProgressUI::progressFill)
      .Field("progressText", &PrizeProgressUI::progressText)
      .Field("redeemBtn", &PrizeProgressUI::redeemBtn)
      .Field("redeemBtnText", &PrizeProgressUI::redeemBtnText);
  registry.Register<PrizePuzzlePopUI>("PrizePuzzlePopUI")
      .Field("prizeIcon", &PrizePuzzlePopUI::prizeIcon)
      .Field("puzzleIcon", &PrizePuzzlePopUI::puzzleIcon)
      .Field("claimBtn", &PrizePuzzlePopUI::claimBtn);
  registry.Register<LuckyDrawItemUI>("LuckyDrawItemUI")
      .Field("prizeIconImage", &LuckyDrawItemUI::prizeIconImage)
      .Field("puzzleIconImage", &LuckyDrawItemUI::puzzleIconImage)
      .Field("prizeNameText", &LuckyDrawItemUI::prizeNameText);
  // The two enum members use Setter because the data holds their names as text. ReadName throws
  // before the assignment, so a bad name leaves the member at its former value.
  registry.Register<PrizeMode2LuckyDrawItemUI>("PrizeMode2LuckyDrawItemUI")
      .Field("valueText", &PrizeMode2LuckyDrawItemUI::valueText)
      .Field("preStr", &PrizeMode2LuckyDrawItemUI::preStr)
      .Setter("luckyDrawCurrencyName", [](PrizeMode2LuckyDrawItemUI& item, const nlohmann::json& value,
                                          Engine::FieldContext&) { item.luckyDrawCurrencyName = ReadName<CurrencyName>(value); })
      .Setter("luckyDrawEventName", [](PrizeMode2LuckyDrawItemUI& item, const nlohmann::json& value,
                                       Engine::FieldContext&) { item.luckyDrawEventName = ReadName<RdmEventName>(value); });
  // The config is a whole JSON object rather than a plain value, so it is parsed by the task
  // reader and not bound with Field.
  registry.Register<PrizeCenter2LongTaskUI>("PrizeCenter2LongTaskUI")
      .Setter("taskConfig",
              [](PrizeCenter2LongTaskUI& item, const nlohmann::json& value, Engine::FieldContext&) {
                // ReadTaskConfigs takes a list, so the single object is wrapped into a one-element
                // array and the first result is taken: {...} is passed as [{...}]. front() relies
                // on the reader returning at least one config for it.
                item.taskConfig = TaskConfigFields::ReadTaskConfigs(nlohmann::json::array({value})).front();
              })
      .Field("valueText", &PrizeCenter2LongTaskUI::valueText)
      .Field("taskDesText", &PrizeCenter2LongTaskUI::taskDesText)
      .Field("progressFillImage", &PrizeCenter2LongTaskUI::progressFillImage)
      .Field("progressFillText", &PrizeCenter2LongTaskUI::progressFillText)
      .Field("claimBtn", &PrizeCenter2LongTaskUI::claimBtn)
      .Field("claimBtnText", &PrizeCenter2LongTaskUI::claimBtnText);
  registry.Register<GiftDetailConditionUI>("GiftDetailConditionUI")
      .Field("desText", &GiftDetailConditionUI::desText)
      .Field("progressFill", &GiftDetailConditionUI::progressFill)
      .Field("progressPercentText", &GiftDetailConditionUI::progressPercentText)
      .Field("achievedImage", &GiftDetailConditionUI::achievedImage);
  // The key "hight" follows the member's spelling; data has to use the same spelling to reach the
  // field.
  registry.Register<UIJumpTween>("UIJumpTween")
      .Field("rect", &UIJumpTween::rect)
      .Field("timer", &UIJumpTween::timer)
      .Field("delayTime", &UIJumpTween::delayTime)
      .Field("loopbase", &UIJumpTween::loopbase)
      .Field("scaleX", &UIJumpTween::scaleX)
      .Field("scaleY", &UIJumpTween::scaleY)
      .Field("hight", &UIJumpTween::hight)
      .Field("active", &UIJumpTween::active);
  registry.Register<PrizePuzzleCountLabel>("PrizePuzzleCountLabel")
      .Field("preStr", &PrizePuzzleCountLabel::preStr)
      .Field("postStr", &PrizePuzzleCountLabel::postStr);
}

// Panels go through RegisterPanelType instead of Register, so that what all panels share is set up
// in one place. Only a panel's own fields are chained here, and a panel without any ends at the
// call.
void RegisterPanels(Engine::ComponentRegistry& registry) {
  Nubo::RegisterPanelType<PrizeCenterPanel>(registry, "PrizeCenterPanel")
      .Field("prizeProgressUiTemplate", &PrizeCenterPanel::prizeProgressUiTemplate)
      .Field("prizePuzzlePopUis", &PrizeCenterPanel::prizePuzzlePopUis);
  Nubo::RegisterPanelType<PrizeLuckyDrawPanel>(registry, "PrizeLuckyDrawPanel")
      .Field("luckyDrawItemUis", &PrizeLuckyDrawPanel::luckyDrawItemUis);
  // The field name is the same as in PrizeLuckyDrawPanel, but the slots here hold
  // PrizeMode2LuckyDrawItemUI, so data for the two panels is not interchangeable.
  Nubo::RegisterPanelType<PrizeCenter2LuckyDrawPanel>(registry, "PrizeCenter2LuckyDrawPanel")
      .Field("luckyDrawItemUis", &PrizeCenter2LuckyDrawPanel::luckyDrawItemUis);
  Nubo::RegisterPanelType<CollectPrizePanel>(registry, "CollectPrizePanel");
  Nubo::RegisterPanelType<PrizeCenter2Panel>(registry, "PrizeCenter2Panel");
  Nubo::RegisterPanelType<PrizeCenter2AchievementPanel>(registry, "PrizeCenter2AchievementPanel")
      .Field("longTaskUis", &PrizeCenter2AchievementPanel::longTaskUis);
  Nubo::RegisterPanelType<GiftDetailPanel>(registry, "GiftDetailPanel")
      .Field("giftConditionTemplate", &GiftDetailPanel::giftConditionTemplate);
}

}  // namespace

void RegisterPrizeScreenComponents(Engine::ComponentRegistry& registry) {
  RegisterItems(registry);
  RegisterPanels(registry);
  PrizeEntry::ConnectModeSource();
}
