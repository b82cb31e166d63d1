/*
 * Hands out type ids and remembers where one type sits inside another. Ids come from one map
 * shared by all threads under a mutex, while cast results live in a per-thread table that needs no
 * lock. A lookup runs the supplied cast only when its table cell is still unknown.
 */
#include "platform/engine/ComponentType.h"

#include <limits>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"

namespace Engine::Detail {
namespace {

constexpr std::ptrdiff_t Unknown = std::numeric_limits<std::ptrdiff_t>::max();

struct TypeIds {
  std::mutex mutex;
  std::unordered_map<std::type_index, ComponentTypeId> ids;
};

TypeIds& Ids() {
  static TypeIds ids;
  return ids;
}

// [concrete][to]: grown on demand, filled one pair at a time.
thread_local std::vector<std::vector<std::ptrdiff_t>> castTable;

}  // namespace

ComponentTypeId TypeIdOfType(const std::type_info& type) {
  TypeIds& ids = Ids();
  const std::lock_guard lock(ids.mutex);
  // The size is read before the insertion, so the first type gets 1 and 0 stays free.
  const auto [it, added] = ids.ids.try_emplace(std::type_index(type), static_cast<ComponentTypeId>(ids.ids.size() + 1));
  return it->second;
}

std::ptrdiff_t ComponentCastOffset(const Component& component, ComponentTypeId concrete, ComponentTypeId to,
                                   DynamicCastFn cast) {
  if (concrete == 0) concrete = TypeIdOfType(typeid(component));
  if (castTable.size() <= concrete) castTable.resize(concrete + 1);
  auto& row = castTable[concrete];
  if (row.size() <= to) row.resize(to + 1, Unknown);
  std::ptrdiff_t& offset = row[to];
  if (offset == Unknown) {
    const void* result = cast(component);
    // The distance is the same for every object of one concrete type, so one measurement serves
    // them all; a failed cast is stored too.
    offset = result == nullptr ? NoCast
                               : static_cast<const char*>(result) - reinterpret_cast<const char*>(&component);
  }
  return offset;
}

}  // namespace Engine::Detail
