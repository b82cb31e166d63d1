// Whether the app is in the foreground, per world, and the signal components hear when that
// changes (a phone going to the background and back, a desktop window losing and regaining focus,
// a script's "focus off"/"focus on"). The platform layer calls Set; a repeated value is not
// signalled again. Main thread only.
#pragma once

#include "platform/engine/Signal.h"
#include "platform/engine/World.h"

namespace Engine {

class AppFocus {
 public:
  static AppFocus& Current() { return World::Current().Service<AppFocus>(); }

  bool HasFocus() const { return _hasFocus; }
  // Records the change and emits Changed(hasFocus) when it is one.
  void Set(bool hasFocus) {
    if (hasFocus == _hasFocus) return;
    _hasFocus = hasFocus;
    _changed.Emit(hasFocus);
  }
  Signal<bool>& Changed() { return _changed; }

 private:
  bool _hasFocus = true;
  Signal<bool> _changed;
};

}  // namespace Engine
