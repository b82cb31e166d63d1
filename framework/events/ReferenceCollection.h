// The idle objects of one class in the reference pool, handed out oldest first. Steady use (one
// out, one back) allocates nothing: the queue is a ring that only grows. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <utility>

#include "framework/core/RingQueue.h"
#include "framework/core/Type.h"
#include "framework/events/IReference.h"

namespace Qorvin {

class ReferenceCollection {
 public:
  std::size_t RefCount() const { return _referenceQueue.Size(); }

  // The oldest idle object as a T (null when it is not a T), or a new T when none is idle.
  template <typename T>
  std::unique_ptr<T> Acquire() {
    if (_referenceQueue.Empty()) return std::make_unique<T>();
    std::unique_ptr<IReference> oldest = _referenceQueue.Pop();
    // Idle objects are filed under their own class, so the exact-type test nearly always
    // answers; the full cast is for a T that is a base of what was filed.
    if constexpr (requires(IReference* r) { static_cast<T*>(r); }) {
      const IReference& idle = *oldest;
      if (typeid(idle) == typeid(T)) return std::unique_ptr<T>(static_cast<T*>(oldest.release()));
    }
    if (auto* typed = dynamic_cast<T*>(oldest.get())) {
      oldest.release();
      return std::unique_ptr<T>(typed);
    }
    return nullptr;
  }
  // The same with a type value; null when nothing is idle and the type is not buildable as an
  // IReference.
  std::unique_ptr<IReference> Acquire(const Type& type);

  // Clears the object, then queues it last.
  void Release(std::unique_ptr<IReference> refe) {
    refe->ClearRef();
    _referenceQueue.Push(std::move(refe));
  }
  void Clear();

 private:
  RingQueue<std::unique_ptr<IReference>> _referenceQueue;
};

}  // namespace Qorvin
