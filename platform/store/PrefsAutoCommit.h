// Commits a preferences store at the end of every frame in which something changed (in the
// EndOfFrame phase, after deferred destroys), checkpoints it when its log is due, and on losing
// the app's focus (a phone may end a paused app) commits, checkpoints and refreshes its backup,
// for as long as this object lives. The store must outlive it. The quit checkpoint is the
// store's own (at close). Main thread only.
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
  Connection _focus;
};

}  // namespace Engine
