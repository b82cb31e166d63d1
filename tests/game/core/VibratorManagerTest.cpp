/*
 * Checks how VibratorManager turns haptic triggers into device pulses, and how its on/off state
 * moves between the manager, the stored preferences and its listeners. The tests act through
 * static calls, so the manager, the installed device and the preferences binding are shared state
 * that setup and teardown both put back. Pulses are counted on the recording device, and the
 * stored switch is read through Prefs.
 */
#include "game/core/VibratorManager.h"

#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

// Playback that throws, with an iPod model name, so one device serves both the error path and the
// model check.
class ThrowingHaptics : public HapticsDevice {
 public:
  void Play(HapticTypes) override { throw std::runtime_error("motor gone"); }
  std::string ModelName() const override { return "iPod9,1"; }
};

class VibratorManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running in parallel from sharing a store.
    folder = std::filesystem::path(testing::TempDir()) /
             ("vibrator-" + std::to_string(getpid()) + "-" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    store = std::make_unique<Engine::PreferencesStore>(folder / Engine::PreferencesStore::FileName);
    binding = std::make_unique<Engine::Prefs::Binding>(*store);
    // The manager caches its state, so without this a test would start with the value left by the
    // one before.
    VibratorManager::Reset();
    Haptics::Install(nullptr);
    Engine::Log::SetStderr(false);
    Engine::Log::ClearRecent();
  }
  void TearDown() override {
    VibratorManager::Reset();
    Haptics::Install(nullptr);
    // The binding was made from the store, so it goes first.
    binding.reset();
    store.reset();
    Engine::Log::SetStderr(true);
  }
  static RecordingHaptics& Recorder() { return dynamic_cast<RecordingHaptics&>(Haptics::Device()); }

  std::filesystem::path folder;
  std::unique_ptr<Engine::PreferencesStore> store;
  std::unique_ptr<Engine::Prefs::Binding> binding;
};

TEST_F(VibratorManagerTest, NewInstallIsOnAndTurningOffSilencesEveryLaterTrigger) {
  // Compared as a difference, because setup does not reset this count.
  const std::uint64_t platformPulses = Engine::Services::PlatformServices::Haptics()->SuccessCount();
  EXPECT_TRUE(VibratorManager::VibratorEnable());
  VibratorManager::Trigger(HapticTypes::Success);
  EXPECT_EQ(Recorder().Count(HapticTypes::Success), 1u);
  // The platform's pulse (the window's shake) follows every success haptic.
  EXPECT_EQ(Engine::Services::PlatformServices::Haptics()->SuccessCount(), platformPulses + 1);

  // The switch button's press: switch, then a selection pulse, felt only when just turned on.
  VibratorManager::Switch();
  VibratorManager::Trigger(HapticTypes::Selection);
  VibratorManager::Trigger(HapticTypes::Success);
  // Still the first success pulse: both triggers made while off were dropped.
  EXPECT_EQ(Recorder().Total(), 1u);
  // The default of -1 tells a written 0 from a missing key.
  EXPECT_EQ(Engine::Prefs::GetInt(VibratorManager::PrefKey, -1), 0);

  VibratorManager::Switch();
  VibratorManager::Trigger(HapticTypes::Selection);
  EXPECT_EQ(Recorder().Count(HapticTypes::Selection), 1u);
  // A selection pulse leaves the platform's success count where it was.
  EXPECT_EQ(Engine::Services::PlatformServices::Haptics()->SuccessCount(), platformPulses + 1);
  EXPECT_EQ(Engine::Prefs::GetInt(VibratorManager::PrefKey, -1), 1);
}

TEST_F(VibratorManagerTest, StoredStateIsReadOnceAndAnyValueOtherThanOneIsOff) {
  // 2 and -1 show that the test is for exactly 1, not for nonzero.
  for (const int stored : {0, 2, -1}) {
    Engine::Prefs::SetInt(VibratorManager::PrefKey, stored);
    VibratorManager::Reset();
    EXPECT_FALSE(VibratorManager::VibratorEnable()) << stored;
  }
  Engine::Prefs::SetInt(VibratorManager::PrefKey, 1);
  EXPECT_FALSE(VibratorManager::VibratorEnable());  // cached until reset
  VibratorManager::Reset();
  EXPECT_TRUE(VibratorManager::VibratorEnable());
}

TEST_F(VibratorManagerTest, ListenersHearTheCurrentStateAtOnceAndEveryChange) {
  std::vector<bool> heard;
  VibratorManager::BindEvent([&](bool on) { heard.push_back(on); });
  VibratorManager::Switch();
  VibratorManager::Switch();
  // The first true comes from binding, then one value for each switch.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(VibratorManagerTest, ALibraryErrorIsLoggedAndATabletOrPlayerIsRecognised) {
  EXPECT_FALSE(VibratorManager::IsiPadOriPod());
  Haptics::Install(std::make_unique<ThrowingHaptics>());
  EXPECT_TRUE(VibratorManager::IsiPadOriPod());
  // The exception must stay inside Trigger, which logs its text after "Error:".
  VibratorManager::Trigger(HapticTypes::Success);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "Error:motor gone"));
}

}  // namespace
