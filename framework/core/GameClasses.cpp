/*
 * Keeps one entry per type id and builds name tables over those entries. The references and
 * pointers handed out stay good as more classes register, because a deque does not move its
 * elements when it grows at the back.
 */
#include "framework/core/GameClasses.h"

namespace Qorvin {

GameClasses::Registry& GameClasses::Instance() {
  static Registry registry;
  return registry;
}

GameClass& GameClasses::Add(const Type& type) {
  Registry& registry = Instance();
  if (const auto found = registry.byType.find(type.Id()); found != registry.byType.end()) {
    return *found->second;
  }
  GameClass& added = registry.classes.emplace_back(type);
  registry.byType.emplace(type.Id(), &added);
  return added;
}

std::vector<const GameClass*> GameClasses::All() {
  std::vector<const GameClass*> all;
  for (const GameClass& gameClass : Instance().classes) all.push_back(&gameClass);
  return all;
}

std::size_t GameClasses::Count() { return Instance().classes.size(); }

bool TypeTable::Add(const GameClass& gameClass) {
  const std::string_view name = gameClass.Name();
  // A refused class enters neither container, so iteration, Count and Find agree: of two classes
  // named Item in different namespaces, the first added is listed.
  if (_byName.contains(name)) return false;
  _byName.emplace(name, &gameClass);
  _ordered.push_back(&gameClass);
  return true;
}

const GameClass* TypeTable::Find(std::string_view simpleName) const {
  const auto found = _byName.find(simpleName);
  return found == _byName.end() ? nullptr : found->second;
}

void TypeTable::Clear() {
  _ordered.clear();
  _byName.clear();
}

}  // namespace Qorvin
