/*
 * Holds a sequence's entries and turns its progress into moves of them. Add and ShiftAll build the
 * layout and keep the length in step, Begin locks and sorts it, and MoveTo then passes each new
 * time to the entries through Visit. The direction comes from comparing that time with the cursor,
 * the last time visited.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>

namespace Engine::Detail {

void SequenceCore::Add(double at, TweenCore* tween, std::function<void()> callback) {
  const double length = tween != nullptr ? tween->FullDuration() : 0.0;
  _entries.push_back(Entry{at, tween, std::move(callback), false});
  _length = std::max(_length, at + length);
  _lastStart = at;
}

void SequenceCore::ShiftAll(double seconds) {
  for (auto& entry : _entries) entry.at += seconds;
  _length += seconds;
  _lastStart += seconds;
}

void SequenceCore::Begin() {
  _locked = true;
  // An entry's own settings may have changed since it was added.
  for (const auto& entry : _entries) {
    if (entry.tween != nullptr) _length = std::max(_length, entry.at + entry.tween->FullDuration());
  }
  // Stable, so entries with the same start keep the order they were added in.
  std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.at < b.at; });
}

void SequenceCore::Visit(Entry& entry, double time, bool forward) {
  if (entry.tween != nullptr) {
    // At sequence time 1.5 a tween starting at 2 gets -0.5, which its Goto takes as before the
    // start.
    if (entry.tween->TargetAlive()) entry.tween->Goto(time < 0.0 ? -1.0 : time - entry.at);
    return;
  }
  if (forward) {
    if (!entry.fired && time >= entry.at) {
      entry.fired = true;
      Run(entry.callback);
    }
  } else if (entry.fired && time < entry.at) {
    // Cleared without running the callback, so the next forward pass fires it again.
    entry.fired = false;
  }
}

void SequenceCore::MoveTo(double time) {
  if (time == _cursor) return;
  const bool forward = time > _cursor;
  _cursor = time;
  // Index loops: a callback may kill this sequence, which only marks it.
  if (forward) {
    for (std::size_t i = 0; i < _entries.size() && !killed; ++i) Visit(_entries[i], time, true);
  } else {
    for (std::size_t i = _entries.size(); i-- > 0 && !killed;) Visit(_entries[i], time, false);
  }
}

}  // namespace Engine::Detail
