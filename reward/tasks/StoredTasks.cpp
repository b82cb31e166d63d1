/*
 * Reads the manager's stored texts and checks them before they reach live state. Tasks, orders and
 * ids share one path: fetch the text, parse the JSON, then run a check specific to the record
 * type. A failure at either step moves the whole text aside, so one bad record discards its list.
 */
#include "reward/tasks/StoredTasks.h"

#include "platform/store/Prefs.h"
#include "reward/time/LocalDateTime.h"
#include "reward/time/StoredText.h"

#include <set>

namespace {

// The records of the text under key, checked by `check` (which returns a reason, empty when the
// records are fine); nullopt for an empty text and for one that was moved aside.
template <class T, class Check>
std::optional<T> Read(std::string_view key, Check check) {
  const std::string text = Engine::Prefs::GetString(key);
  // Nothing stored is a normal first start, so nothing is moved aside or reported.
  if (text.empty()) return std::nullopt;
  Engine::Json::ReadResult<T> read = Engine::Json::FromJsonText<T>(text);
  if (!read) {
    StoredText::MoveAside(key, read.error);
    return std::nullopt;
  }
  // Runs on a successfully parsed value, so the checks can rely on the members being present.
  if (const std::string reason = check(*read.value); !reason.empty()) {
    StoredText::MoveAside(key, reason);
    return std::nullopt;
  }
  // A member of a local is not moved implicitly, so without std::move the records would be copied.
  return std::move(read.value);
}

// Puts the record's position before the problem: index 2 with "id: empty" gives "[2].id: empty".
std::string At(std::size_t index, const std::string& problem) { return "[" + std::to_string(index) + "]." + problem; }

}  // namespace

std::optional<std::vector<RdmTask>> StoredTasks::ReadTasks(std::string_view key) {
  return Read<std::vector<RdmTask>>(key, [](const std::vector<RdmTask>& tasks) -> std::string {
    std::set<std::string, std::less<>> ids;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      const RdmTask& task = tasks[i];
      if (task.id.empty()) return At(i, "id: empty");
      // The manager's id lookup holds one task per id, so a repeat would leave a task that cannot
      // be found.
      if (!ids.insert(task.id).second) return At(i, "id: \"" + task.id + "\" is repeated");
      // The manager uses the type's number as an array index, so an unknown one must not get
      // through.
      if (ToName(task.type).empty()) return At(i, "type: names no task type");
      if (ToName(task.affiliation).empty()) return At(i, "affiliation: names no affiliation");
      if (ToName(task.currencyName).empty()) return At(i, "currencyName: names no currency");
      if (ToName(task.eventName).empty()) return At(i, "eventName: names no occasion");
    }
    return {};
  });
}

std::optional<std::vector<RedeemActiveTask>> StoredTasks::ReadOrders(std::string_view key) {
  return Read<std::vector<RedeemActiveTask>>(key, [](const std::vector<RedeemActiveTask>& orders) -> std::string {
    for (std::size_t i = 0; i < orders.size(); ++i) {
      const RedeemActiveTask& order = orders[i];
      if (ToName(order.currencyName).empty()) return At(i, "currencyName: names no currency");
      if (order.cardIndex < 0) return At(i, "cardIndex: negative");
      // The text is parsed just to prove it readable; the order keeps it as text and RemainTime
      // parses it again.
      if (const LocalDateTime::Parsed deadline = LocalDateTime::Parse(order.targetTimeStr); !deadline) {
        return At(i, "targetTimeStr: " + deadline.error);
      }
    }
    return {};
  });
}

std::optional<std::vector<std::string>> StoredTasks::ReadIds(std::string_view key) {
  // Accepts any list of strings. Whether the ids fit the daily pool is checked by the manager,
  // which holds that pool.
  return Read<std::vector<std::string>>(key, [](const std::vector<std::string>&) { return std::string(); });
}

// Does not use Read because the date is stored as plain date-time text, not JSON.
std::optional<std::chrono::year_month_day> StoredTasks::ReadDate(std::string_view key) {
  const std::string text = Engine::Prefs::GetString(key);
  if (text.empty()) return std::nullopt;
  const LocalDateTime::Parsed parsed = LocalDateTime::Parse(text);
  if (!parsed) {
    StoredText::MoveAside(key, parsed.error);
    return std::nullopt;
  }
  return LocalDateTime::Date(*parsed.value);
}
