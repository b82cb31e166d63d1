// A move-only callable for the tween library's getters and setters: a callable of up to Capacity
// bytes (a handle and a member-function pointer fit) is kept inside the object, so a tween holds
// its accessors without a heap allocation; a bigger one is kept on the heap. Empty when made from
// nothing or from an empty std::function or null pointer; calling an empty one is a bug. Not
// thread-safe (as any callable).
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine::Detail {

template <class Signature, std::size_t Capacity = 48>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
 public:
  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  SmallFunction(F&& callable) {
    using D = std::decay_t<F>;
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || requires(const D& d) { d.target_type(); }) {
      if (!callable) return;
    }
    if constexpr (FitsInside<D>()) {
      ::new (static_cast<void*>(_storage)) D(std::forward<F>(callable));
      _ops = &InsideOps<D>;
    } else {
      ::new (static_cast<void*>(_storage)) D*(new D(std::forward<F>(callable)));
      _ops = &OutsideOps<D>;
    }
  }
  SmallFunction(SmallFunction&& other) noexcept { TakeFrom(other); }
  SmallFunction& operator=(SmallFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  SmallFunction(const SmallFunction&) = delete;
  SmallFunction& operator=(const SmallFunction&) = delete;
  ~SmallFunction() { Reset(); }

  explicit operator bool() const { return _ops != nullptr; }
  R operator()(Args... args) const { return _ops->invoke(_storage, std::forward<Args>(args)...); }
  // Destroys the callable (and what it captured) now.
  void Reset() noexcept {
    if (_ops == nullptr) return;
    const Ops* ops = _ops;
    _ops = nullptr;
    ops->destroy(_storage);
  }

 private:
  struct Ops {
    R (*invoke)(const unsigned char* storage, Args&&... args);
    void (*move)(unsigned char* from, unsigned char* to) noexcept;
    void (*destroy)(unsigned char* storage) noexcept;
  };

  template <class D>
  static constexpr bool FitsInside() {
    return sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;
  }
  template <class D>
  static D& Inside(const unsigned char* storage) {
    return *std::launder(reinterpret_cast<D*>(const_cast<unsigned char*>(storage)));
  }
  template <class D>
  static D*& Outside(const unsigned char* storage) {
    return *std::launder(reinterpret_cast<D**>(const_cast<unsigned char*>(storage)));
  }

  template <class D>
  static constexpr Ops InsideOps{
      [](const unsigned char* storage, Args&&... args) -> R {
        return std::invoke(Inside<D>(storage), std::forward<Args>(args)...);
      },
      [](unsigned char* from, unsigned char* to) noexcept {
        ::new (static_cast<void*>(to)) D(std::move(Inside<D>(from)));
        Inside<D>(from).~D();
      },
      [](unsigned char* storage) noexcept { Inside<D>(storage).~D(); }};
  template <class D>
  static constexpr Ops OutsideOps{
      [](const unsigned char* storage, Args&&... args) -> R {
        return std::invoke(*Outside<D>(storage), std::forward<Args>(args)...);
      },
      [](unsigned char* from, unsigned char* to) noexcept { ::new (static_cast<void*>(to)) D*(Outside<D>(from)); },
      [](unsigned char* storage) noexcept { delete Outside<D>(storage); }};

  void TakeFrom(SmallFunction& other) noexcept {
    if (other._ops == nullptr) return;
    other._ops->move(other._storage, _storage);
    _ops = other._ops;
    other._ops = nullptr;
  }

  alignas(std::max_align_t) unsigned char _storage[Capacity];
  const Ops* _ops = nullptr;
};

}  // namespace Engine::Detail
