// The cash-out cards of the game scene, made once. Scene data gives each card's currency, item
// index and task group by its id only (a group of the task manager, e.g. "USD_0"); when created
// the manager fills each group's sub-tasks from RdmTaskManager (which must be earlier in the
// scene), indexes the cards by currency and index (a repeated pair, an unknown group or a
// missing task manager is logged and that card skipped) and subscribes to the facade's open:
// every open copies the item conditions' values into the cards' task targets for USD, then
// Amazon, and saves the tasks (a manager made while the module is open already, as in a
// reloaded scene, does that at once).
//
// An item the module lists without a card gets one at that open, with a warning: its sub-tasks
// are made from the item's own conditions and registered with the task manager as
// "Item_<currency>_<index>_<TaskType>" (group "Item_<currency>_<index>"), so every listed item
// has a card that can explain itself. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "reward/cards/RdmRedeemCardConfig.h"
#include "reward/common/CurrencyName.h"
#include "sdk/redeem/RdmConfig.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RdmRedeemCardConfigManager : public Engine::Component {
 public:
  // Scene data, read when the component wakes: taskGroupConfig.id names the group, its
  // sub-tasks are the task manager's.
  std::vector<RdmRedeemCardConfig> rdmRedeemCardConfigs;

  // The component while it lives, else null.
  static RdmRedeemCardConfigManager* Instance();

  // The card of that currency and index; null when there is none. The card lives as long as
  // the manager.
  const RdmRedeemCardConfig* GetRdmRedeemCardConfig(CurrencyName currencyName, std::int32_t index) const;
  // For every item the module lists for the currency: each condition's value becomes the target
  // of the card's sub-tasks of the condition's task type ("active_day" ActiveDay, "cp_level"
  // PassLevel, "show_ad_number" WatchVideo, any other name ActiveDay). Not saved: the caller
  // saves the tasks.
  void UpdateTaskTarget(CurrencyName currencyName);

  // The group id of the card made for an item without one: "Item_USD_3".
  static std::string ItemGroupId(CurrencyName currencyName, std::int32_t index);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AddCard(const RdmRedeemCardConfig& entry);
  // The open's work: USD, then Amazon, then the tasks saved.
  void UpdateAllTaskTargets();
  const RdmRedeemCardConfig* MakeItemCard(CurrencyName currencyName, std::int32_t index, const RdmNS::RdmItem& item);

  std::map<CurrencyName, std::map<std::int32_t, RdmRedeemCardConfig>> _rdmRedeemCardConfigDict;
  inline static RdmRedeemCardConfigManager* _instance = nullptr;
};
