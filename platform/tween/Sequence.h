// A sequence of tweens and callbacks on one time line, itself a tween (loops, delay, ease,
// callbacks, control). Lay it out before it first steps; after that, layout calls are refused
// with a logged error. A tween added to a sequence must not have stepped yet; it then belongs to
// the sequence (endless loops inside a sequence count as one loop, with a warning).
//
//   Sequence::Create().Append(moveIn).Join(fadeIn).AppendInterval(0.5f).AppendCallback(done);
//
// Main thread only.
#pragma once

#include <functional>

#include "platform/tween/SequenceCore.h"
#include "platform/tween/Tween.h"

namespace Engine {

class Sequence : public Tween {
 public:
  Sequence() = default;
  static Sequence Create();

  // At the end of the sequence so far.
  Sequence& Append(Tween tween);
  // At the same time as the last tween appended, joined or inserted.
  Sequence& Join(Tween tween);
  Sequence& Insert(float at, Tween tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything later by seconds.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  explicit Sequence(TweenId id) : Tween(id) {}
  Detail::SequenceCore* Layout(const char* operation) const;
  Sequence& Place(const char* operation, double at, Tween tween);
};

}  // namespace Engine
