// Base of counters that roll from one integer to another: StartUpdateProgress rolls the shown
// value to a target over a time, calling OnceScrollCallback with each new value, then the
// completion callback given to Init. A new roll replaces one still running; the roll stops
// with the component. Main thread only.
#pragma once

#include <utility>

#include "framework/core/QorvinAction.h"
#include "platform/engine/Component.h"
#include "platform/tween/Sequence.h"

namespace Qorvin {

class NumScrollBase : public Engine::Component {
 public:
  void Init(QorvinAction<> callback) { _scrollCompletedCallback = std::move(callback); }
  void StartUpdateProgress(int targetProgress, float allLife);
  virtual void OnOPen() { _selfProgress = 0; }
  int SelfProgress() const { return _selfProgress; }

 protected:
  // Show val.
  virtual void OnceScrollCallback(int val) = 0;
  void OnDestroy() override { _seqSelf.Kill(); }

  Engine::Sequence _seqSelf;
  int _selfProgress = 0;
  QorvinAction<> _scrollCompletedCallback;
};

}  // namespace Qorvin
