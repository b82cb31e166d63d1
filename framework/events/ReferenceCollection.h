// The idle objects of one class in the reference pool, handed out oldest first. Steady use (one
// out, one back) allocates nothing. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/core/Type.h"
#include "framework/events/ExactClass.h"
#include "framework/events/IReference.h"

namespace Qorvin {

class ReferenceCollection {
 public:
  std::size_t RefCount() const { return _released - _taken; }

  // The oldest idle object as a T (null when it is not a T), or a new T when none is idle.
  template <typename T>
  std::unique_ptr<T> Acquire() {
    if (_taken == _released) return std::make_unique<T>();
    std::unique_ptr<IReference> oldest = TakeOldest();
    // Idle objects are filed under their own class, so the exact-type test nearly always
    // answers; the full cast is for a T that is a base of what was filed.
    if constexpr (requires(IReference* r) { static_cast<T*>(r); }) {
      const IReference& idle = *oldest;
      if (Detail::IsExactly<T>(typeid(idle))) return std::unique_ptr<T>(static_cast<T*>(oldest.release()));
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

  // Clears the object, then queues it last (refe is left empty). An object given as exactly its
  // own class is cleared by a direct call, which is nothing at all for a class with nothing to
  // clear.
  template <typename T>
  void Release(std::unique_ptr<T>&& refe) {
    IReference& base = *refe;
    if constexpr (Detail::CanBeExactly<T> && requires(T& t) { t.T::ClearRef(); }) {
      if (Detail::IsExactly(*refe)) {
        refe->T::ClearRef();
      } else {
        base.ClearRef();
      }
    } else {
      base.ClearRef();
    }
    if (RefCount() > _mask) Grow();
    SlotAt(_released) = std::move(refe);
    ++_released;
  }
  void Clear();

 private:
  std::unique_ptr<IReference>& SlotAt(std::size_t count) { return _idle[count & _mask]; }
  std::unique_ptr<IReference> TakeOldest() {
    std::unique_ptr<IReference> oldest = std::move(SlotAt(_taken));
    ++_taken;
    return oldest;
  }
  void Grow();

  // A ring a power of two long that only grows, so steady use (one out, one back) allocates
  // nothing. Taking and queueing each advance a count of their own, so a release and the next
  // acquire do not wait on one shared length.
  std::vector<std::unique_ptr<IReference>> _idle = std::vector<std::unique_ptr<IReference>>(8);
  std::size_t _mask = 7;
  std::size_t _taken = 0;
  std::size_t _released = 0;
};

}  // namespace Qorvin
