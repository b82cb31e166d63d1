/*
 * Builds a JSON snapshot of the timer, the flyer and the choose-four panel by reading their public
 * state, changing nothing. FlyRewardState looks the parts up and ChooseFour and Answer write the
 * nested objects; a part that can't be found gets a default value instead of an error.
 */
#include "reward/fly/FlyRewardState.h"

#include "framework/core/Type.h"
#include "reward/fly/ChooseFourRewardPanel.h"
#include "reward/fly/FlyRewardManager.h"
#include "reward/fly/RdmFlyPanel.h"
#include "ui/panels/UIManager.h"

#include <string>

namespace {

// Null when there is no panel manager, no panel under that type name, or a panel of another type.
template <class T>
T* RegisteredPanel() {
  const Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
  return panels != nullptr ? dynamic_cast<T*>(panels->FindPanel(Qorvin::Type::Of<T>().FullName())) : nullptr;
}

nlohmann::json Answer(const RdmNS::CanShowResult& result) {
  return {{"currency", result.currency ? nlohmann::json(*result.currency) : nlohmann::json(nullptr)},
          {"value", result.value}};
}

nlohmann::json ChooseFour(const ChooseFourRewardPanel& panel) {
  nlohmann::json results = nlohmann::json::array();
  for (const RdmNS::CanShowResult& result : panel.Results()) results.push_back(Answer(result));
  nlohmann::json cards = nlohmann::json::array();
  for (const auto& handle : panel.btnUis) {
    const ChooseFourRewardBtnUI* card = handle.Get();
    // A missing card is left out, so the list can be shorter than btnUis.
    if (card == nullptr) continue;
    // A card not dealt yet has no result and is written with currency null and value 0; a refused
    // answer also has a null currency but keeps its own value.
    nlohmann::json entry = card->Result() ? Answer(*card->Result()) : nlohmann::json{{"currency", nullptr}, {"value", 0}};
    entry["faceUp"] = card->IsRewardContent();
    entry["interactable"] = card->btn.Get() != nullptr && card->btn->IsInteractable();
    entry["opened"] = card->IsOpened();
    cards.push_back(std::move(entry));
  }
  return {{"closable", panel.IsClosable()}, {"results", results}, {"cards", cards}};
}

}  // namespace

nlohmann::json FlyRewardState() {
  const FlyRewardManager* manager = FlyRewardManager::Instance();
  const RdmFlyPanel* flyer = RegisteredPanel<RdmFlyPanel>();
  const ChooseFourRewardPanel* panel = RegisteredPanel<ChooseFourRewardPanel>();
  // A closed panel still holds the answers of its last showing, so isShowIng decides whether they
  // are reported.
  return {{"timer", manager != nullptr ? manager->showFlyTimer : 0.f},
          {"flying", flyer != nullptr && flyer->IsFlying()},
          {"chooseFour", panel != nullptr && panel->isShowIng ? ChooseFour(*panel) : nlohmann::json(nullptr)}};
}
