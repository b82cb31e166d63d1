/*
 * Ties a store's commits and checkpoints to the end of the frame and to focus changes.
 */
#include "platform/store/PrefsAutoCommit.h"

#include "platform/engine/AppFocus.h"
#include "platform/engine/World.h"
#include "platform/store/PreferencesStore.h"

namespace Engine {

PrefsAutoCommit::PrefsAutoCommit(World& world, PreferencesStore& store)
    : _hook(world.AddFrameHook(
          FramePhase::EndOfFrame,
          [&store] {
            if (store.HasPendingChanges()) {
              store.Commit();
            } else {
              // Commit makes its own check of the log's age, so just a frame without pending
              // changes needs this one.
              store.CheckpointIfDue();
            }
          },
          HookOrder)),
      _focus(world.Service<AppFocus>().Changed().Connect([&store](bool hasFocus) {
        if (!hasFocus) store.Checkpoint();
      })) {}

}  // namespace Engine
