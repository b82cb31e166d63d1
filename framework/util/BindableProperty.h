// A value that reports every write to its change handlers, with the old and the new value, also
// when the two are equal. Handlers run in the order they were added; one added or removed by a
// handler takes effect from the next write. Main thread only (no locking).
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/util/FormatArg.h"

namespace Qorvin {

template <typename T>
class BindableProperty {
 public:
  using ValueChangedHandler = std::function<void(const T& oldValue, const T& newValue)>;
  // Names one added handler for RemoveValueChanged; 0 is never handed out.
  using HandlerId = std::size_t;

  BindableProperty() = default;
  explicit BindableProperty(T value) : _value(std::move(value)) {}

  const T& Value() const { return _value; }
  void SetValue(T value) {
    T oldValue = std::exchange(_value, std::move(value));
    ValueChanged(oldValue, _value);
  }

  // The change notification, OnValueChanged: a null handler is ignored and gets id 0.
  HandlerId AddValueChanged(ValueChangedHandler handler) {
    if (!handler) return 0;
    _handlers.push_back(std::make_unique<Entry>(Entry{++_lastId, std::move(handler)}));
    return _lastId;
  }
  void RemoveValueChanged(HandlerId id) {
    for (auto& entry : _handlers) {
      if (entry->id == id) entry->id = 0;
    }
    Compact();
  }
  void ClearValueChanged() {
    for (auto& entry : _handlers) entry->id = 0;
    Compact();
  }
  bool HasValueChanged() const {
    return std::any_of(_handlers.begin(), _handlers.end(),
                       [](const auto& entry) { return entry->id != 0; });
  }

  void ValueChanged(const T& oldValue, const T& newValue) {
    // No copy of the list, so a write allocates nothing: handlers added while we run sit past
    // count, removed ones are only marked until the outermost notification ends.
    ++_notifying;
    const std::size_t count = _handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Entries live on the heap, so the list growing under a call never moves the callable.
      const Entry& entry = *_handlers[i];
      if (entry.id != 0) entry.handler(oldValue, newValue);
    }
    --_notifying;
    Compact();
  }

  // The value's text ("null" for an empty pointer or optional); numbers in invariant culture.
  std::string ToString() const {
    std::string out;
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
      if (_value == nullptr) return "null";
      FormatArg(static_cast<const void*>(_value)).AppendTo(out, {});
    } else if constexpr (requires { _value.has_value(); *_value; }) {
      if (!_value.has_value()) return "null";
      FormatArg(*_value).AppendTo(out, {});
    } else if constexpr (requires { _value == nullptr; _value.get(); }) {
      if (_value == nullptr) return "null";
      FormatArg(*_value).AppendTo(out, {});
    } else {
      FormatArg(_value).AppendTo(out, {});
    }
    return out;
  }

 private:
  struct Entry {
    HandlerId id;
    ValueChangedHandler handler;
  };

  void Compact() {
    if (_notifying == 0) {
      std::erase_if(_handlers, [](const auto& entry) { return entry->id == 0; });
    }
  }

  T _value{};
  std::vector<std::unique_ptr<Entry>> _handlers;
  HandlerId _lastId = 0;
  int _notifying = 0;
};

}  // namespace Qorvin
