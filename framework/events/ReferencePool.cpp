/*
 * Resolves a class to its one collection through layered lookups. The map keyed by name owns the
 * collections; the by-class map, the recent table and the per-class pointers only borrow them. A
 * miss in a faster layer falls to the next and is filled on return.
 */
#include "framework/events/ReferencePool.h"

#include "platform/log/Log.h"

namespace Qorvin {

std::unordered_map<std::string, std::unique_ptr<ReferenceCollection>>& ReferencePool::Collections() {
  static std::unordered_map<std::string, std::unique_ptr<ReferenceCollection>> collections;
  return collections;
}

std::unordered_map<const std::type_info*, ReferenceCollection*>& ReferencePool::ByClass() {
  static std::unordered_map<const std::type_info*, ReferenceCollection*> byClass;
  return byClass;
}

std::vector<ReferenceCollection**>& ReferencePool::Remembered() {
  static std::vector<ReferenceCollection**> remembered;
  return remembered;
}

ReferenceCollection& ReferencePool::Remember(ReferenceCollection*& known, const std::type_info& type) {
  ReferenceCollection& collection = CollectionOf(type);
  // Keeps the address of the per-class pointer itself, so ClearAll can null it without knowing T.
  Remembered().push_back(&known);
  known = &collection;
  return collection;
}

ReferenceCollection& ReferencePool::LookUp(const std::type_info& type) {
  auto& byClass = ByClass();
  const auto found = byClass.find(&type);
  if (found != byClass.end()) return *found->second;
  ReferenceCollection& collection = GetReferenceCollection(Type::Of(type).FullName());
  // The raw pointer survives rehashing of the name map, as each collection sits behind its own
  // unique_ptr.
  byClass.emplace(&type, &collection);
  return collection;
}

ReferenceCollection& ReferencePool::GetReferenceCollection(const std::string& name) {
  auto& collections = Collections();
  const auto found = collections.find(name);
  if (found != collections.end()) return *found->second;
  return *collections.emplace(name, std::make_unique<ReferenceCollection>()).first->second;
}

void ReferencePool::ClearAll() {
  auto& collections = Collections();
  for (auto& [name, collection] : collections) collection->Clear();
  // Borrowed pointers are dropped along with their owners; one left set would lead the next
  // Acquire to a destroyed collection.
  ByClass().clear();
  _recent.fill(CachedClass{});
  for (ReferenceCollection** known : Remembered()) *known = nullptr;
  Remembered().clear();
  collections.clear();
}

void ReferencePool::LogNullRelease() { Engine::Log::Error("要归还的引用为空"); }

}  // namespace Qorvin
