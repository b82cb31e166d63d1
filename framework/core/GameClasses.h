// The registry of the game's own classes, filled at start before the framework entry is created:
// each registration names a class (with the bases it can be built as) and the markers it carries
// itself, such as the configuration-table marker. The framework entry copies it into its class
// table; discovery code walks that table. Registration order is kept. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/core/Type.h"

namespace Qorvin {

class GameClass {
 public:
  explicit GameClass(const Type& type) : _type(&type) {}

  const Type& GetType() const { return *_type; }
  const std::string& Name() const { return _type->Name(); }

  // Puts marker M on this class itself (markers of base classes are not inherited).
  template <typename M>
  GameClass& Mark() {
    if (!HasMarker<M>()) _markers.emplace_back(typeid(M));
    return *this;
  }
  template <typename M>
  bool HasMarker() const {
    for (const auto& marker : _markers) {
      if (marker == std::type_index(typeid(M))) return true;
    }
    return false;
  }

 private:
  const Type* _type;
  std::vector<std::type_index> _markers;
};

class GameClasses {
 public:
  // Registers T once (a second call returns the same entry and adds the further bases).
  template <typename T, typename... Bases>
  static GameClass& Register() {
    return Add(Type::Of<T, Bases...>());
  }
  static GameClass& Add(const Type& type);

  // Every registered class in registration order.
  static std::vector<const GameClass*> All();
  static std::size_t Count();

 private:
  struct Registry {
    std::deque<GameClass> classes;
    std::unordered_map<std::type_index, GameClass*> byType;
  };
  static Registry& Instance();
};

// A map from a class's simple name to its registered class: the first class of a name wins, the
// namespace is not part of the key. Iterates in the order the classes were added.
class TypeTable {
 public:
  // False when a class of that simple name is there already.
  bool Add(const GameClass& gameClass);
  const GameClass* Find(std::string_view simpleName) const;
  std::size_t Count() const { return _ordered.size(); }
  void Clear();

  auto begin() const { return _ordered.begin(); }
  auto end() const { return _ordered.end(); }

 private:
  std::vector<const GameClass*> _ordered;
  std::unordered_map<std::string_view, const GameClass*> _byName;  // views into the Type names
};

}  // namespace Qorvin
