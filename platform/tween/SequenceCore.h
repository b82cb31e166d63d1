// A time line of tweens and callbacks: each entry starts at its time in the sequence; the
// sequence's own progress (eased, looped) moves every entry to the matching time, in start order
// going forward and in reverse going back. Callbacks fire when the time line reaches them going
// forward, once per pass over them. Internal to the tween library.
#pragma once

#include <functional>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace Engine::Detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore* AsSequence() override { return this; }
  struct Entry {
    double at = 0.0;
    TweenCore* tween = nullptr;  // owned by the runner; null for a callback
    std::function<void()> callback;
    bool fired = false;
  };

  SequenceCore() { ease = Ease::Linear; }

  double Duration() const override { return _length; }
  bool IsLocked() const { return _locked; }
  const std::vector<Entry>& Entries() const { return _entries; }

  // Layout, before the first step only.
  void Add(double at, TweenCore* tween, std::function<void()> callback);
  void Extend(double seconds) { _length += seconds; }
  void ShiftAll(double seconds);
  double Length() const { return _length; }
  double LastStart() const { return _lastStart; }

 protected:
  void Begin() override;
  void Apply(double e) override { MoveTo(e * _length); }
  void Reset() override { MoveTo(-1.0); }

 private:
  void MoveTo(double time);
  void Visit(Entry& entry, double time, bool forward);

  std::vector<Entry> _entries;
  double _length = 0.0;
  double _lastStart = 0.0;
  double _cursor = -1.0;
  bool _locked = false;
};

}  // namespace Engine::Detail
