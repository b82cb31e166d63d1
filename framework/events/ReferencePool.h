// The process-wide store of reusable objects, one collection per class keyed by the class's full
// name ("Qorvin.UICloseEventArgs"; "DrawoutMoneyEventArgs" outside any namespace). An object given
// back is filed under its own class, whatever the pointer type it is given back through. No
// capacity limit; the pool owns what it holds, so one object cannot wait in it twice. Main
// thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/core/Type.h"
#include "framework/events/ExactClass.h"
#include "framework/events/IReference.h"
#include "framework/events/ReferenceCollection.h"

namespace Qorvin {

namespace Detail {
struct RecentReferenceClass {
  const std::type_info* type = nullptr;
  ReferenceCollection* collection = nullptr;
};
}  // namespace Detail

class ReferencePool {
 public:
  static std::size_t Count() { return Collections().size(); }

  template <typename T>
  static std::unique_ptr<T> Acquire() {
    return CollectionOf<T>().template Acquire<T>();
  }
  // Files refe under its own class and leaves it empty; logs "要归还的引用为空" for an empty
  // pointer.
  template <typename T>
  static void Release(std::unique_ptr<T>&& refe) {
    if (!refe) {
      LogNullRelease();
      return;
    }
    if constexpr (Detail::CanBeExactly<T>) {
      // The collection then follows from T alone, not from loads through the object.
      if (Detail::IsExactly(*refe)) {
        CollectionOf<T>().Release(std::move(refe));
        return;
      }
    }
    const IReference& base = *refe;
    CollectionOf(typeid(base)).Release(std::move(refe));
  }
  template <typename T>
  static void RemoveAll() {
    CollectionOf<T>().Clear();
  }
  static void ClearAll();
  // The collection of that name, made when absent.
  static ReferenceCollection& GetReferenceCollection(const std::string& name);

 private:
  // The collection named after the class's full name, for a class known only at run time (the
  // own class of an object given back through a base). The classes seen last sit in a small
  // table indexed by their type record's address, so that costs a compare; the rest go through a
  // by-class map, never a name hash.
  static ReferenceCollection& CollectionOf(const std::type_info& type) {
    CachedClass& cached = _recent[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % RecentClasses];
    if (cached.type == &type) return *cached.collection;
    ReferenceCollection& collection = LookUp(type);
    cached = CachedClass{&type, &collection};
    return collection;
  }
  static ReferenceCollection& LookUp(const std::type_info& type);
  // The collection of the class T, remembered per class until ClearAll: a throw of a given class
  // finds it with one load.
  template <typename T>
  static ReferenceCollection& CollectionOf() {
    if (ReferenceCollection* known = _ofClass<T>) return *known;
    return Remember(_ofClass<T>, typeid(T));
  }
  static ReferenceCollection& Remember(ReferenceCollection*& known, const std::type_info& type);
  template <typename T>
  static inline ReferenceCollection* _ofClass = nullptr;

  using CachedClass = Detail::RecentReferenceClass;
  static constexpr std::size_t RecentClasses = 16;
  static inline std::array<CachedClass, RecentClasses> _recent{};
  static void LogNullRelease();
  static std::unordered_map<std::string, std::unique_ptr<ReferenceCollection>>& Collections();
  static std::unordered_map<const std::type_info*, ReferenceCollection*>& ByClass();
  // Every _ofClass filled, emptied again by ClearAll.
  static std::vector<ReferenceCollection**>& Remembered();
};

}  // namespace Qorvin
