/*
 * Keeps object members in one vector in the order they were added and, past SmallSize members,
 * finds them through a table of positions. Set and Find both go through IndexOf, which scans while
 * the table is empty and probes it afterwards. The table holds positions, so it stays right only
 * while members are appended or changed in place.
 */
#include "sdk/json/JsonValue.h"

#include <functional>

namespace RdmNS {
namespace {

std::size_t HashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

std::size_t JsonObject::IndexOf(std::string_view key) const {
  if (_slots.empty()) {
    for (std::size_t i = 0; i < _members.size(); ++i) {
      if (_members[i].first == key) return i;
    }
    return _members.size();
  }
  const std::size_t mask = _slots.size() - 1;
  // Probing ends at the key or at a free slot; the table is never more than half full, so a free
  // slot exists.
  for (std::size_t slot = HashKey(key) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t entry = _slots[slot];
    if (entry == 0) return _members.size();
    if (_members[entry - 1].first == key) return entry - 1;
  }
}

void JsonObject::InsertSlot(std::size_t memberIndex) {
  const std::size_t mask = _slots.size() - 1;
  std::size_t slot = HashKey(_members[memberIndex].first) & mask;
  while (_slots[slot] != 0) slot = (slot + 1) & mask;
  _slots[slot] = static_cast<std::uint32_t>(memberIndex + 1);
}

void JsonObject::Rehash() {
  std::size_t size = 64;
  while (size < _members.size() * 2) size *= 2;
  _slots.assign(size, 0);
  for (std::size_t i = 0; i < _members.size(); ++i) InsertSlot(i);
}

void JsonObject::Set(std::string key, JsonValue value) {
  const std::size_t at = IndexOf(key);
  if (at < _members.size()) {
    _members[at].second = std::move(value);
    return;
  }
  // Most objects have a few members: room for four saves the first regrowths.
  if (_members.empty()) _members.reserve(4);
  _members.push_back(JsonMember{std::move(key), std::move(value)});
  if (_members.size() <= SmallSize) return;
  // The 17th member finds no table, and Rehash builds 64 slots; the 33rd needs 66, so the table
  // doubles to 128.
  if (_members.size() * 2 > _slots.size()) {
    Rehash();
  } else {
    InsertSlot(_members.size() - 1);
  }
}

const JsonValue* JsonObject::Find(std::string_view key) const {
  const std::size_t at = IndexOf(key);
  return at < _members.size() ? &_members[at].second : nullptr;
}

}  // namespace RdmNS
