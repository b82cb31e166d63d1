/*
 * Builds, prints and hashes the registry key, accepting a null type throughout: with the name "a"
 * it prints ".a", and its hash is that of the name alone.
 */
#include "framework/fsm/TypeNamePair.h"

#include <utility>

#include "platform/log/Log.h"

namespace Qorvin {

TypeNamePair::TypeNamePair(const Type* type, std::string name) : m_Type(type), m_Name(std::move(name)) {
  if (m_Type == nullptr) Engine::Log::Info("Type is invalid.");
}

std::string TypeNamePair::ToString() const {
  const std::string typeName = m_Type != nullptr ? m_Type->FullName() : std::string();
  return m_Name.empty() ? typeName : typeName + "." + m_Name;
}

std::size_t TypeNamePair::Hash() const {
  return (m_Type != nullptr ? m_Type->Hash() : 0) ^ std::hash<std::string>{}(m_Name);
}

}  // namespace Qorvin
