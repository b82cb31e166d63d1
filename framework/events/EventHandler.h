// One event handler: a method bound to its receiving object, or a free function. Two handlers are
// equal when both the receiver and the method are the same, which is what subscribing twice and
// unsubscribing compare. A default-made handler is "none". Copying is cheap and allocation-free.
#pragma once

namespace Qorvin {

template <typename T>
class EventHandler {
 public:
  using Sender = const void*;

  EventHandler() = default;

  // receiver.Method(sender, e); Method is a member function taking (Sender, T&).
  template <auto Method, typename C>
  static EventHandler Bind(C& receiver) {
    EventHandler handler;
    handler._receiver = const_cast<void*>(static_cast<const void*>(&receiver));
    handler._thunk = [](void* self, Sender sender, T& e) { (static_cast<C*>(self)->*Method)(sender, e); };
    return handler;
  }
  // Function(sender, e) for a free or static function.
  template <auto Function>
  static EventHandler Bind() {
    EventHandler handler;
    handler._thunk = [](void*, Sender sender, T& e) { Function(sender, e); };
    return handler;
  }

  explicit operator bool() const { return _thunk != nullptr; }
  void operator()(Sender sender, T& e) const { _thunk(_receiver, sender, e); }
  bool operator==(const EventHandler& other) const {
    return _receiver == other._receiver && _thunk == other._thunk;
  }

 private:
  void* _receiver = nullptr;
  void (*_thunk)(void*, Sender, T&) = nullptr;
};

}  // namespace Qorvin
