// The key of a registered state machine: its owner type and its name ("" when unnamed). Written as
// the type's full name, or "<full name>.<name>" when named.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "framework/core/Type.h"

namespace Qorvin {

class TypeNamePair {
 public:
  // Without a type, "Type is invalid." goes to the engine log as information.
  explicit TypeNamePair(const Type* type, std::string name = {});

  const Type* GetType() const { return m_Type; }
  const std::string& Name() const { return m_Name; }
  std::string ToString() const;

  bool operator==(const TypeNamePair& other) const { return m_Type == other.m_Type && m_Name == other.m_Name; }
  std::size_t Hash() const;

 private:
  const Type* m_Type;
  std::string m_Name;
};

}  // namespace Qorvin

template <>
struct std::hash<Qorvin::TypeNamePair> {
  std::size_t operator()(const Qorvin::TypeNamePair& pair) const { return pair.Hash(); }
};
