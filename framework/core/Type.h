// A run-time type value: the identity of a C++ class, its dotted full name ("Qorvin.UICloseEventArgs")
// and simple name ("UICloseEventArgs"), the bases it was declared with and, for classes that can be
// built with no arguments, a factory per declared base. Stands in for the reflection the framework's
// "pass a type" operations need. Type values live for the process; Of() is thread-safe.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Qorvin {

class Type {
 public:
  // The type of T. Each listed base must be a base of T (or T itself); the type then answers IsA<B>()
  // and, when T is concrete and default-constructible, CreateAs<B>().
  template <typename T, typename... Bases>
  static const Type& Of();
  // The type of a run-time class (for example the dynamic class of an object). It knows only the
  // bases and factories declared through the template form.
  static const Type& Of(const std::type_info& info);

  std::type_index Id() const { return _id; }
  const std::string& FullName() const { return _fullName; }
  const std::string& Name() const { return _name; }
  bool IsAbstract() const { return _isAbstract; }

  template <typename B>
  bool IsA() const {
    return _id == std::type_index(typeid(B)) || HasBase(typeid(B));
  }
  // A new instance as a B, or null when the type was not declared constructible as a B.
  template <typename B>
  std::unique_ptr<B> CreateAs() const {
    const std::any maker = FindMaker(typeid(B));
    if (!maker.has_value()) return nullptr;
    return std::any_cast<const std::function<std::unique_ptr<B>()>&>(maker)();
  }

  // Records that this type is a B (no factory): for classes known only at run time, such as the
  // dynamic class of an object handed in.
  template <typename B>
  void DeclareBase() const {
    AddBase(typeid(B), std::any());
  }

  bool operator==(const Type& other) const { return _id == other._id; }
  std::size_t Hash() const { return _id.hash_code(); }

  Type(const Type&) = delete;
  Type& operator=(const Type&) = delete;
  explicit Type(const std::type_info& info);

 private:
  static Type& Intern(const std::type_info& info);
  bool HasBase(const std::type_info& base) const;
  std::any FindMaker(const std::type_info& base) const;
  void AddBase(const std::type_info& base, std::any maker) const;

  template <typename T, typename B>
  void Declare();

  std::type_index _id;
  std::string _fullName;
  std::string _name;
  bool _isAbstract = false;
  mutable std::mutex _lock;
  mutable std::vector<std::pair<std::type_index, std::any>> _bases;  // maker is empty when T cannot be built
};

template <typename T, typename B>
void Type::Declare() {
  static_assert(std::is_base_of_v<B, T>, "a declared base must be a base of the type");
  std::any maker;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    maker = std::function<std::unique_ptr<B>()>([] { return std::unique_ptr<B>(std::make_unique<T>()); });
  }
  AddBase(typeid(B), std::move(maker));
}

template <typename T, typename... Bases>
const Type& Type::Of() {
  static Type& type = []() -> Type& {
    Type& interned = Intern(typeid(T));
    interned._isAbstract = std::is_abstract_v<T>;
    return interned;
  }();
  if constexpr (sizeof...(Bases) > 0) {
    // Once per list of bases: later calls with the same list cost nothing.
    static const bool declared = [] {
      (type.template Declare<T, Bases>(), ...);
      return true;
    }();
    (void)declared;
  }
  return type;
}

// The dotted full name of a C++ type name as the compiler reports it ("Qorvin::Fsm<A::B>" ->
// "Qorvin.Fsm<A.B>"), and the simple name (the last part outside template arguments).
std::string DottedTypeName(const std::type_info& info);
std::string SimpleTypeName(const std::string& fullName);

}  // namespace Qorvin
