// The process-wide store of reusable objects, one collection per class keyed by the class's full
// name ("Qorvin.UICloseEventArgs"; "DrawoutMoneyEventArgs" outside any namespace). An object given
// back is filed under its own class, whatever the pointer type it is given back through. No
// capacity limit; the pool owns what it holds, so one object cannot wait in it twice. Main
// thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "framework/core/Type.h"
#include "framework/events/IReference.h"
#include "framework/events/ReferenceCollection.h"

namespace Qorvin {

class ReferencePool {
 public:
  static std::size_t Count() { return Collections().size(); }

  template <typename T>
  static std::unique_ptr<T> Acquire() {
    return GetReferenceCollection(Type::Of<T>().FullName()).template Acquire<T>();
  }
  // Logs "要归还的引用为空" for an empty pointer.
  template <typename T>
  static void Release(std::unique_ptr<T> refe) {
    if (!refe) {
      LogNullRelease();
      return;
    }
    const IReference& base = *refe;
    GetReferenceCollection(Type::Of(typeid(base)).FullName()).Release(std::unique_ptr<IReference>(std::move(refe)));
  }
  template <typename T>
  static void RemoveAll() {
    GetReferenceCollection(Type::Of<T>().FullName()).Clear();
  }
  static void ClearAll();
  // The collection of that name, made when absent.
  static ReferenceCollection& GetReferenceCollection(const std::string& name);

 private:
  static void LogNullRelease();
  static std::unordered_map<std::string, std::unique_ptr<ReferenceCollection>>& Collections();
};

}  // namespace Qorvin
