// Commits a preferences store at the end of every frame in which something changed (in the
// EndOfFrame phase, after deferred destroys), for as long as this object lives. The store must
// outlive it. Pause and quit commits are the app's: call Commit() there. Main thread only.
#pragma once

#include "platform/engine/Signal.h"

namespace Engine {

class PreferencesStore;
class World;

class PrefsAutoCommit {
 public:
  // Late in the phase, so changes made by other end-of-frame work are in the same commit.
  static constexpr int HookOrder = 1000;

  PrefsAutoCommit(World& world, PreferencesStore& store);

 private:
  Connection _hook;
};

}  // namespace Engine
