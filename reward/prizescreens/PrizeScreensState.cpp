/*
 * Builds a JSON snapshot of the prize screens by reading the live panels. Each section has its own
 * function, which finds its panel through ShownPanel and returns JSON null when that panel is not
 * showing. TextOf and Interactable turn missing widgets into plain defaults, so a half-built
 * screen still yields a complete section. PrizeScreensState puts the sections together and adds
 * the mode and the redeemed flag, which do not depend on a panel being open.
 */
#include "reward/prizescreens/PrizeScreensState.h"

#include "reward/common/CurrencyName.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prizescreens/CollectPrizePanel.h"
#include "reward/prizescreens/GiftDetailPanel.h"
#include "reward/prizescreens/PrizeCenter2LuckyDrawPanel.h"
#include "reward/prizescreens/PrizeCenter2Panel.h"
#include "reward/prizescreens/PrizeCenterPanel.h"
#include "reward/prizescreens/PrizeLuckyDrawPanel.h"
#include "ui/panels/UIManager.h"

#include <string>
#include <string_view>

namespace {

using nlohmann::json;

// Gives null when there is no UI manager, no panel of that name, a panel of another class or a
// hidden one. dynamic_cast of a null pointer is null, so a failed FindPanel needs no check of its
// own.
template <class T>
T* ShownPanel(std::string_view name) {
  const Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
  auto* panel = panels != nullptr ? dynamic_cast<T*>(panels->FindPanel(name)) : nullptr;
  return panel != nullptr && panel->isShowIng ? panel : nullptr;
}

// A missing text reads as an empty string, so the member stays a string for its readers.
std::string TextOf(const Engine::Text* text) { return text != nullptr ? text->GetText() : std::string(); }

// A button that is gone or was never set reads as not interactable.
bool Interactable(const Engine::Handle<Engine::Button>& button) {
  const Engine::Button* live = button.Get();
  return live != nullptr && live->IsInteractable();
}

// The first panel found showing wins, in the order of the checks, so at most one is reported even
// if several are open.
json CenterState() {
  if (ShownPanel<PrizeCenterPanel>("PrizeCenterPanel") != nullptr) return {{"panel", "PrizeCenterPanel"}};
  if (auto* center = ShownPanel<PrizeCenter2Panel>("PrizeCenter2Panel")) {
    return {{"panel", "PrizeCenter2Panel"},
            {"progress", TextOf(center->PrizeProgressTextText())},
            {"redeem", TextOf(center->RedeemPrizeBtnTextText())},
            {"redeemInteractable", Interactable(center->RedeemPrizeBtnBtn)}};
  }
  // Only the name is given here; the contents of this panel are reported by GiftDetailState, so an
  // open gift detail can appear in both sections.
  if (ShownPanel<GiftDetailPanel>("GiftDetailPanel") != nullptr) return {{"panel", "GiftDetailPanel"}};
  return nullptr;
}

// The shared part of both draws, reached through their common LuckyDrawPanel base. The items come
// in ready-made because their shape differs between the two.
json DrawState(LuckyDrawPanel& panel, const char* name, json items) {
  return {{"panel", name},
          {"drawing", panel.IsDrawing()},
          {"selectedItem", panel.SelectedItem()},
          {"startInteractable", Interactable(panel.StartDrawBtnBtn)},
          {"items", std::move(items)}};
}

json LuckyDrawState() {
  if (auto* draw = ShownPanel<PrizeLuckyDrawPanel>("PrizeLuckyDrawPanel")) {
    // Started as an explicit array, so a draw without items gives [] and not null.
    json items = json::array();
    for (const auto& item : draw->luckyDrawItemUis) {
      const LuckyDrawItemUI* live = item.Get();
      // A dead item or one without a prize still adds a null, which keeps array positions equal to
      // slot positions: with the second of three slots empty the result is [name, null, name].
      items.push_back(live != nullptr && live->prizeConfig ? json(live->prizeConfig->prizeName) : json(nullptr));
    }
    return DrawState(*draw, "PrizeLuckyDrawPanel", std::move(items));
  }
  if (auto* draw = ShownPanel<PrizeCenter2LuckyDrawPanel>("PrizeCenter2LuckyDrawPanel")) {
    json items = json::array();
    for (const auto& item : draw->luckyDrawItemUis) {
      const PrizeMode2LuckyDrawItemUI* live = item.Get();
      if (live == nullptr) {
        items.push_back(nullptr);
        continue;
      }
      // HasReward is asked before result is dereferenced; an item without a reward keeps its
      // currency and gets a null offer.
      items.push_back({{"currency", ToName(live->luckyDrawCurrencyName)},
                       {"offer", live->HasReward() ? json(live->result->value) : json(nullptr)}});
    }
    return DrawState(*draw, "PrizeCenter2LuckyDrawPanel", std::move(items));
  }
  return nullptr;
}

json CollectState() {
  auto* collect = ShownPanel<CollectPrizePanel>("CollectPrizePanel");
  // Both values are dereferenced below, so a panel that shows before it has been given a prize and
  // a result is reported as null.
  if (collect == nullptr || !collect->Prize() || !collect->Result()) return nullptr;
  return {{"prize", collect->Prize()->prizeName},
          {"pieces", collect->Result()->canShow ? json(collect->Result()->value) : json(nullptr)},
          {"progress", TextOf(collect->ProgressTextText())}};
}

json GiftDetailState() {
  auto* gift = ShownPanel<GiftDetailPanel>("GiftDetailPanel");
  if (gift == nullptr) return nullptr;
  json conditions = json::array();
  for (const auto& row : gift->ConditionUis()) {
    const GiftDetailConditionUI* live = row.Get();
    // Dead rows are left out here, unlike the draw items, so an index in this array need not match
    // the row's index in the panel.
    if (live == nullptr) continue;
    conditions.push_back({{"text", TextOf(live->desText.Get())},
                          {"progress", TextOf(live->progressPercentText.Get())},
                          {"achieved", live->IsAchieved()}});
  }
  return {{"conditions", std::move(conditions)},
          {"redeem", TextOf(gift->RedeemBtnTextText())},
          {"redeemInteractable", Interactable(gift->RedeemBtnBtn)}};
}

}  // namespace

// Without a manager the mode is null while the redeemed flag is still read, because that call is
// static.
json PrizeScreensState() {
  const PrizeCenterManager* manager = PrizeCenterManager::Instance();
  return {{"mode", manager != nullptr ? json(manager->prizeMode) : json(nullptr)},
          {"singlePrizeRedeemed", PrizeCenterManager::IsSinglePrizeRedeemed()},
          {"center", CenterState()},
          {"luckyDraw", LuckyDrawState()},
          {"collect", CollectState()},
          {"giftDetail", GiftDetailState()}};
}
