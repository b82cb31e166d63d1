/*
 * Builds a sequence's timeline by adding child tweens, gaps and callbacks to its core. Each
 * building method first gets the core from Layout, which refuses once the sequence is locked or
 * has started; Append, Join and Insert then share the child checks in Place. A refused step leaves
 * the timeline unchanged and still returns the sequence, so a chain of calls carries on.
 */
#include "platform/tween/Sequence.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace Engine {

namespace {

// NaN, infinite and negative times become 0, so Insert(-2, tween) places the tween at 0.
double NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0; }

}  // namespace

Sequence Sequence::Create() { return Sequence(Start(std::make_unique<Detail::SequenceCore>()).Id()); }

Detail::SequenceCore* Sequence::Layout(const char* operation) const {
  Detail::TweenCore* core = Core();
  Detail::SequenceCore* sequence = core != nullptr ? core->AsSequence() : nullptr;
  if (sequence == nullptr) return nullptr;
  // A position below zero means not yet started; 0 already counts as started.
  if (sequence->IsLocked() || sequence->Position() >= 0.0) {
    Log::Error(std::string("Sequence::") + operation + " after the sequence started; ignored");
    return nullptr;
  }
  return sequence;
}

Sequence& Sequence::Place(const char* operation, double at, Tween tween) {
  Detail::SequenceCore* sequence = Layout(operation);
  if (sequence == nullptr) return *this;
  Detail::TweenCore* child = tween.Core();
  const auto refuse = [&](const char* why) {
    Log::Error(std::string("Sequence::") + operation + ": " + why + "; ignored");
    // std::ref is needed because a bare *this would make the lambda return a copy, which cannot be
    // returned as Sequence&.
    return std::ref(*this);
  };
  if (child == nullptr) return refuse("the tween is not active");
  if (child == sequence) return refuse("a sequence cannot contain itself");
  if (child->nested) return refuse("the tween is already in a sequence");
  if (child->Position() >= 0.0) return refuse("the tween has already started");
  // A negative loop count means endless, and an endless child would have no end for later steps to
  // follow.
  if (child->loops < 0) {
    Log::Warning("Sequence::" + std::string(operation) + ": an endless tween inside a sequence runs one loop");
    child->loops = 1;
  }
  Runner()->Nest(*child);
  sequence->Add(at, child, nullptr);
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  // Place calls Layout again; returning here on null means a refusal is logged once.
  const Detail::SequenceCore* sequence = Layout("Append");
  return sequence != nullptr ? Place("Append", sequence->Length(), tween) : *this;
}

Sequence& Sequence::Join(Tween tween) {
  const Detail::SequenceCore* sequence = Layout("Join");
  return sequence != nullptr ? Place("Join", sequence->LastStart(), tween) : *this;
}

Sequence& Sequence::Insert(float at, Tween tween) { return Place("Insert", NonNegative(at), tween); }

Sequence& Sequence::AppendInterval(float seconds) {
  if (Detail::SequenceCore* sequence = Layout("AppendInterval")) sequence->Extend(NonNegative(seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (Detail::SequenceCore* sequence = Layout("PrependInterval")) sequence->ShiftAll(NonNegative(seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (Detail::SequenceCore* sequence = Layout("AppendCallback")) {
    // A step carries either a child or a callback: the child is null here, as the callback is in
    // Place.
    sequence->Add(sequence->Length(), nullptr, std::move(callback));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (Detail::SequenceCore* sequence = Layout("InsertCallback")) sequence->Add(NonNegative(at), nullptr, std::move(callback));
  return *this;
}

}  // namespace Engine
