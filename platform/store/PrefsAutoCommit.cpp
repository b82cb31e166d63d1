#include "platform/store/PrefsAutoCommit.h"

#include "platform/engine/World.h"
#include "platform/store/PreferencesStore.h"

namespace Engine {

PrefsAutoCommit::PrefsAutoCommit(World& world, PreferencesStore& store)
    : _hook(world.AddFrameHook(
          FramePhase::EndOfFrame,
          [&store] {
            if (store.HasPendingChanges()) store.Commit();
          },
          HookOrder)) {}

}  // namespace Engine
