// A tween of one value through a getter and a setter: the start value is read when the tween
// first passes its delay and kept for every loop (a relative end is added to it then). Internal
// to the tween library.
#pragma once

#include <utility>

#include "platform/tween/SmallFunction.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenValue.h"

namespace Engine::Detail {

template <TweenValue T>
class ValueTweenCore final : public TweenCore {
 public:
  using Getter = SmallFunction<T()>;
  using Setter = SmallFunction<void(T)>;

  ValueTweenCore(Getter getter, Setter setter, T end, float duration)
      : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _duration(duration > 0.0f ? duration : 0.0f) {}

  double Duration() const override { return _duration; }

 protected:
  void Begin() override {
    if (_getter) _start = _getter();
    _to = relative ? Offset(_start, _end) : _end;
  }
  void Apply(double e) override {
    if (_setter) _setter(Interpolate(_start, _to, static_cast<float>(e)));
  }
  void Reset() override {
    if (_setter) _setter(_start);
  }

 private:
  Getter _getter;
  Setter _setter;
  T _start{};
  T _end{};
  T _to{};
  double _duration = 0.0;
};

}  // namespace Engine::Detail
