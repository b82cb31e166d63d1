#include "framework/events/ReferencePool.h"

#include "platform/log/Log.h"

namespace Qorvin {

std::unordered_map<std::string, std::unique_ptr<ReferenceCollection>>& ReferencePool::Collections() {
  static std::unordered_map<std::string, std::unique_ptr<ReferenceCollection>> collections;
  return collections;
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
  collections.clear();
}

void ReferencePool::LogNullRelease() { Engine::Log::Error("要归还的引用为空"); }

}  // namespace Qorvin
