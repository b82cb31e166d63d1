// The wallet screens in a game-like scene for tests: the shipped templates of the entry strip,
// both wallets and card detail screens, the submission screens and the waiting panel (with the
// art the data build drew) under a panel root with the panel manager and the reusable panel
// manager, over a game backdrop; the managers of the reward layer made from their shipped scene
// data (currencies with USD = Task and Amazon = CountDownTask, the clock, the task manager, the
// cards, the accounts); the real redeem module against the embedded stand-in service, which
// serves a configuration of the test's own (Amazon's first card: value 10, 3 videos) and
// reviews without condition checks. The preferences store lives in the test's folder, so
// EndApp and StartApp restart the app on the same device. Frames are 1/30 s of scaled time.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "reward/common/CurrencyName.h"
#include "reward/wallet/RdmEntryCenterPanel.h"
#include "reward/wallet/RdmWalletDetailPanel.h"
#include "reward/wallet/RedeemCardDetailPanel.h"
#include "reward/wallet/RedeemCardUI.h"
#include "services/redeem/RedeemService.h"
#include "tests/reward/support/LooseRewardAssets.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace WalletTests {

inline constexpr CurrencyName USD = CurrencyName::USD;
inline constexpr CurrencyName Amazon = CurrencyName::Amazon;

class WalletScene : public ::testing::Test {
 protected:
  static constexpr float Frame = 1.f / 30.f;

  void SetUp() override;
  void TearDown() override;

  // A new world, as at an app start, with the module open and the clock on the service's time.
  void StartApp();
  // Ends the app and closes the store, so the next start reads what reached the file.
  void EndApp();

  void Frames(int count);
  void Seconds(float seconds);
  // Frames until the condition holds (false after a real-time guard, never a timing check).
  template <class Predicate>
  bool RunUntil(Predicate done);

  // A press and release at the object's centre, as a finger would.
  void Tap(Engine::GameObject& object);

  static RdmWalletDetailPanel& Wallet(CurrencyName currency);
  static RedeemCardDetailPanel& Detail(CurrencyName currency);
  // The wallet's card widget of that index; the wallet has been shown.
  static RedeemCardUI& Card(CurrencyName currency, int index);
  static Engine::GameObject& Child(Engine::GameObject& root, const std::string& path);
  // Shows the wallet and waits for its opening animation.
  RdmWalletDetailPanel& OpenWallet(CurrencyName currency);

  static float Cash(CurrencyName currency);
  static void SetCash(CurrencyName currency, float value);
  // Counts a rewarded video, as a reward screen's finished video does.
  static void WatchVideos(int count);
  // Fills the account form of the scene and submits it.
  void SubmitAccount(const std::string& account, const std::string& email);
  // Moves the service's clock by that much and waits until the game's clock has taken it.
  void MoveServerClock(std::chrono::seconds by);

  // The screen's size in pixels at the next StartApp.
  Engine::Vector2 screen{1080.f, 1920.f};
  Testing::TempFolder folder{"reward-wallet"};
  std::optional<Services::RedeemService> service;
  std::optional<Engine::World> world;

 private:
  void OpenStore();
  void WriteServiceData();

  std::optional<Engine::PreferencesStore> _store;
  std::optional<Engine::Prefs::Binding> _binding;
  std::optional<RewardTesting::LooseRewardAssets> _assets;
  std::int64_t _clockOffset = 0;
};

template <class Predicate>
bool WalletScene::RunUntil(Predicate done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Frames(1);
  }
  return true;
}

}  // namespace WalletTests
