/*
 * Builds the lookup of cards by currency and index and keeps their task targets in step with the
 * redeem module. Awake files the scene's cards through AddCard, then subscribes to the module's
 * open, which runs UpdateAllTaskTargets. That pass matches listed items to cards by position, has
 * MakeItemCard fill gaps, and writes condition values into the live tasks of RdmTaskManager. The
 * task manager must therefore exist before this component wakes.
 */
#include "reward/cards/RdmRedeemCardConfigManager.h"

#include "platform/engine/Handle.h"
#include "platform/log/Log.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/tasks/RdmTaskManager.h"

#include <algorithm>

namespace {

// The task type an item condition sets; a name the game does not know counts days.
RdmTaskType TaskTypeOf(const RdmNS::RdmItemCondition& condition) {
  // A condition without a name is treated as an empty name and so counts days, like an unknown
  // one.
  const std::string name = condition.name.value_or("");
  if (name == "cp_level") return RdmTaskType::PassLevel;
  if (name == "show_ad_number") return RdmTaskType::WatchVideo;
  return RdmTaskType::ActiveDay;
}

std::string CardName(CurrencyName currencyName, std::int32_t index) {
  return std::string(ToName(currencyName)) + " " + std::to_string(index);
}

}  // namespace

RdmRedeemCardConfigManager* RdmRedeemCardConfigManager::Instance() { return _instance; }

std::string RdmRedeemCardConfigManager::ItemGroupId(CurrencyName currencyName, std::int32_t index) {
  return "Item_" + std::string(ToName(currencyName)) + "_" + std::to_string(index);
}

void RdmRedeemCardConfigManager::Awake() {
  // A second manager leaves before it files cards or subscribes, so targets are not written twice
  // per open.
  if (_instance != nullptr && _instance != this) {
    Engine::Log::Warning("a second RdmRedeemCardConfigManager is ignored: the game scene holds one");
    return;
  }
  _instance = this;
  // Cards must be filed before any target update. UpdateTaskTarget makes a card for an index it
  // does not find, and a configured card added afterwards would be refused as a duplicate.
  for (const RdmRedeemCardConfig& entry : rdmRedeemCardConfigs) AddCard(entry);
  const Engine::Handle<RdmRedeemCardConfigManager> self(this);
  // The callback holds a handle instead of a bare pointer because it can be called after this
  // component is gone; Get then gives null and the open is ignored.
  RdmSdkManager::OnRdmOpen([self] {
    if (RdmRedeemCardConfigManager* manager = self.Get()) manager->UpdateAllTaskTargets();
  });
  // A scene made after the module opened (a reload) hears no open: the targets are copied now.
  if (RdmSdkManager::IsFxOpen()) UpdateAllTaskTargets();
}

void RdmRedeemCardConfigManager::OnDestroy() {
  // An ignored second manager must not clear the pointer to the one in use.
  if (_instance == this) _instance = nullptr;
}

// Files one scene entry, or logs why not and leaves the others unaffected. The refuse lambda
// returns nothing, which lets a check log and leave in one statement.
void RdmRedeemCardConfigManager::AddCard(const RdmRedeemCardConfig& entry) {
  const std::string card = CardName(entry.currencyName, entry.itemIndex);
  const auto refuse = [&card](const std::string& why) {
    Engine::Log::Error("RdmRedeemCardConfigManager: the card " + card + " is refused: " + why);
  };
  if (entry.itemIndex < 0) return refuse("its item index is negative");
  const RdmTaskManager* tasks = RdmTaskManager::Instance();
  if (tasks == nullptr) return refuse("no RdmTaskManager before it in the scene holds its task group");
  const RdmTaskGroup* group = tasks->GetTaskGroup(entry.taskGroupConfig.id);
  if (group == nullptr) return refuse("the task manager has no group \"" + entry.taskGroupConfig.id + "\"");
  // The sub-tasks go into a copy, so the scene entry keeps its group id as given.
  RdmRedeemCardConfig config = entry;
  config.taskGroupConfig.subTaskConfigs = group->subTaskConfigs;
  // try_emplace keeps the card already there, so of two entries for USD 0 the earlier one wins and
  // the later is logged.
  if (!_rdmRedeemCardConfigDict[entry.currencyName].try_emplace(entry.itemIndex, std::move(config)).second) {
    refuse("an earlier card has the same currency and index");
  }
}

const RdmRedeemCardConfig* RdmRedeemCardConfigManager::GetRdmRedeemCardConfig(CurrencyName currencyName,
                                                                              std::int32_t index) const {
  // Uses find because the method is const and a lookup must not create an empty currency entry.
  // The returned pointer stays good while cards are added, since map nodes do not move.
  const auto currency = _rdmRedeemCardConfigDict.find(currencyName);
  if (currency == _rdmRedeemCardConfigDict.end()) return nullptr;
  const auto card = currency->second.find(index);
  return card != currency->second.end() ? &card->second : nullptr;
}

void RdmRedeemCardConfigManager::UpdateAllTaskTargets() {
  // GIFT is not visited: its task targets stay as the task manager has them, and its items get no
  // made cards. Saving waits until both currencies are done, so one save covers them.
  UpdateTaskTarget(CurrencyName::USD);
  UpdateTaskTarget(CurrencyName::Amazon);
  if (RdmTaskManager* tasks = RdmTaskManager::Instance()) tasks->SaveTask();
}

void RdmRedeemCardConfigManager::UpdateTaskTarget(CurrencyName currencyName) {
  // This guard also protects MakeItemCard, which uses the task manager without a check of its own.
  if (RdmTaskManager::Instance() == nullptr) {
    Engine::Log::Error("RdmRedeemCardConfigManager: no RdmTaskManager to set the card targets of " +
                       std::string(ToName(currencyName)));
    return;
  }
  const std::vector<RdmNS::RdmItem> items = RdmSdkManager::GetAllItems(currencyName);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RdmNS::RdmItem& item = items[i];
    // An item's position in the module's list is its card index, so the first USD item belongs to
    // the card USD 0.
    const auto index = static_cast<std::int32_t>(i);
    const RdmRedeemCardConfig* card = GetRdmRedeemCardConfig(currencyName, index);
    if (card == nullptr) card = MakeItemCard(currencyName, index, item);
    // Still null when a task of the new card was refused; that item is skipped and the rest go on.
    if (card == nullptr) continue;
    for (const RdmNS::RdmItemCondition& condition : item.conditions) {
      const RdmTaskType type = TaskTypeOf(condition);
      for (const RdmTaskConfig& sub : card->taskGroupConfig.subTaskConfigs) {
        // Writes to the live task, not to the card's copy of its config. When conditions share a
        // type the last one wins: "active_day" 3 followed by an unknown name with 5 leaves an
        // ActiveDay target of 5. A condition whose type has no sub-task on the card changes
        // nothing.
        if (sub.type == type) RdmTaskManager::GetTask(sub.id).targetCount = condition.value;
      }
    }
  }
}

// Registers a task per condition type, then files the card and returns it, or returns null if a
// task is refused. The caller must have found no card at this index. An item without conditions
// gets a card with no sub-tasks, which cash alone completes.
const RdmRedeemCardConfig* RdmRedeemCardConfigManager::MakeItemCard(CurrencyName currencyName, std::int32_t index,
                                                                    const RdmNS::RdmItem& item) {
  const std::string card = CardName(currencyName, index);
  Engine::Log::Warning("RdmRedeemCardConfigManager: the redeem module lists the item \"" + item.name.value_or("") +
                       "\" (" + card + ") without a card configuration; its card's tasks are made from the item's "
                       "conditions as group \"" + ItemGroupId(currencyName, index) + "\"");
  RdmRedeemCardConfig config;
  config.currencyName = currencyName;
  config.itemIndex = index;
  config.taskGroupConfig.id = ItemGroupId(currencyName, index);
  // One task per task type: conditions that map to one type share it (the last one's value is
  // its target, as for a configured card).
  for (const RdmNS::RdmItemCondition& condition : item.conditions) {
    const RdmTaskType type = TaskTypeOf(condition);
    std::vector<RdmTaskConfig>& subs = config.taskGroupConfig.subTaskConfigs;
    // The task id is built from the type, so a second task of the same type would repeat an id.
    if (std::any_of(subs.begin(), subs.end(), [type](const RdmTaskConfig& sub) { return sub.type == type; })) continue;
    RdmTaskConfig sub;
    sub.id = config.taskGroupConfig.id + "_" + std::string(ToName(type));
    sub.type = type;
    // The task manager accepts no target below 1; the condition's own value is set right after.
    sub.targetCount = std::max(condition.value, 1);
    sub.affiliation = RdmTaskAffiliation::SubTask;
    sub.currencyName = currencyName;
    if (!RdmTaskManager::Instance()->AddTaskConfig(sub)) {
      Engine::Log::Error("RdmRedeemCardConfigManager: the item " + card + " gets no card: its task \"" + sub.id +
                         "\" was refused");
      // Leaves before the card is filed, so lookups cannot find a card with part of its tasks.
      return nullptr;
    }
    subs.push_back(std::move(sub));
  }
  // The pointer refers to the card inside the map, the same one later lookups return.
  return &_rdmRedeemCardConfigDict[currencyName].emplace(index, std::move(config)).first->second;
}
