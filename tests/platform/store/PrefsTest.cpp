/*
 * Checks the static Prefs calls, which go to the store of the innermost live Binding, and
 * PrefsAutoCommit, which commits a store as frames of a World end. A Binding lasts for its scope,
 * and the one outside it takes over again when it ends. With none bound, reads give the caller's
 * default and writes are refused with an error.
 */
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/PrefsAutoCommit.h"
#include "tests/platform/store/TempFolder.h"

namespace Engine {
namespace {

TEST(Prefs, ForwardsToTheInnermostBoundStore) {
  TempFolder folder;
  PreferencesStore outer(folder / "outer.db");
  PreferencesStore inner(folder / "inner.db");
  const Prefs::Binding outerBinding(outer);
  Prefs::SetInt("n", 1);
  {
    const Prefs::Binding innerBinding(inner);
    Prefs::SetInt("n", 2);
    Prefs::SetFloat("f", 0.5f);
    Prefs::SetString("s", "x");
    EXPECT_EQ(Prefs::GetInt("n"), 2);
    EXPECT_EQ(Prefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(Prefs::GetString("s"), "x");
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(inner.HasPendingChanges());
    Prefs::DeleteKey("s");
    EXPECT_FALSE(Prefs::HasKey("s"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("n"));
  }
  EXPECT_EQ(Prefs::Current(), &outer);
  EXPECT_EQ(Prefs::GetInt("n"), 1);
  // Save ran while the inner store was bound, so the outer store's write was left uncommitted.
  EXPECT_TRUE(outer.HasPendingChanges());
}

TEST(Prefs, WithNoStoreReadsGiveDefaultsAndWritesAreRefused) {
  // The bound store is shared static state, so this also checks that no earlier test left one
  // bound.
  ASSERT_EQ(Prefs::Current(), nullptr);
  Log::ClearRecent();
  Prefs::SetInt("n", 1);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "Prefs::SetInt with no preferences store bound"));
  EXPECT_EQ(Prefs::GetInt("n", 9), 9);
  EXPECT_EQ(Prefs::GetString("s", "d"), "d");
  EXPECT_FALSE(Prefs::HasKey("n"));
  EXPECT_FALSE(Prefs::Save());
}

TEST(PrefsAutoCommit, CommitsAtTheEndOfFramesThatChangedSomething) {
  TempFolder folder;
  World world;
  PreferencesStore store(folder / "prefs.db");
  const PrefsAutoCommit autoCommit(world, store);
  world.RunFrame(1.0f / 60);
  store.SetInt("a", 1);
  EXPECT_TRUE(store.HasPendingChanges());
  world.RunFrame(1.0f / 60);
  EXPECT_FALSE(store.HasPendingChanges());
  // Opened while the first store still lives, so the value can only come from the commit at the
  // frame's end, not from closing.
  PreferencesStore reopened(folder / "prefs.db");
  EXPECT_EQ(reopened.GetInt("a"), 1);
}

}  // namespace
}  // namespace Engine
