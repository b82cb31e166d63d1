// The redeemed lists in the game scene's setup, for tests: a game-like background and a panel
// canvas whose reusable panel manager holds the objects of reward/redeemed/SceneFragment.md (the
// shipped templates with the art the data build drew), and the entries' manager as a root
// object. StartApp() makes a new world, as an app start does; the random source runs on between
// starts. Frames are 1/60 s. Header only.
#pragma once

#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RedeemRegistration.h"
#include "reward/redeemed/MockRedeemedCustomerManager.h"
#include "reward/redeemed/RedeemedListPanel.h"
#include "reward/redeemed/RedeemedRegistration.h"
#include "tests/reward/support/LooseRewardAssets.h"
#include "tests/reward/taskcenter/FragmentBlocks.h"
#include "tests/support/TempFolder.h"
#include "ui/panels/PanelRegistration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace RedeemedTests {

// Gives each test a fresh world with both lists in it. SetUp registers the component types in the
// global registry, checks that the art is built, opens the assets and calls StartApp, which loads
// the scene text that SceneJson puts together. A test then fetches a list by currency with List,
// moves time on with Frames or Run, and reads the labels back with Rows.
class RedeemedListScene : public ::testing::Test {
 protected:
  static constexpr float Step = 1.f / 60.f;

  void SetUp() override {
    Engine::Log::SetStderr(false);
    Engine::Log::ClearRecent();
    // Seeded here and not in StartApp: with the seed set again at each start, a restart would make
    // the same entries, and the test that expects new ones would fail.
    Engine::Random::Seed(3);
    Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
    Engine::RegisterUIComponents(registry);
    Engine::RegisterEffectComponents(registry);
    Nubo::RegisterPanelComponents(registry);
    RegisterRedeemFacadeComponents(registry);
    RegisterRedeemedComponents(registry);
    // When this fails, the test body is skipped but TearDown still runs. Resetting the two
    // optionals is harmless then, since both are still empty.
    ASSERT_TRUE(RewardTesting::LooseRewardAssets::ArtBuilt("Reward/RedeemedListBack_USD.png"));
    _assets.emplace(folder.Path() / "res");
    StartApp();
  }
  void TearDown() override {
    // The world was loaded through the assets, so it goes first. Left to the destructor the order
    // would be the other way round, because _assets is declared after world.
    world.reset();
    _assets.reset();
    Engine::Log::SetStderr(true);
  }

  // References to panels or managers taken before this call dangle after it, so fetch them again.
  // A failed ASSERT in here leaves this function but not a test that called it.
  void StartApp() {
    world.reset();
    world.emplace();
    Engine::UIScreen::SetSize({1080.f, 1920.f});
    _assets->LoadScene(*world, "GameMain", SceneJson());
    Frames(1);
    ASSERT_EQ(world->ActiveScene().name, "GameMain");
    ASSERT_EQ(FragmentTests::LoggedErrors(), "") << "the scene reads without errors";
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame(Step);
  }
  // Rounds to the nearest whole frame: 0.4 s is 24 frames, even if the division comes out a little
  // under 24.
  void Run(float seconds) { Frames(static_cast<int>(seconds / Step + 0.5f)); }

  static RedeemedListPanel& List(CurrencyName currency) { return RdmReusePanelManager::GetPanel<RedeemedListPanel>(currency); }
  // The four shown texts of each row, in order.
  static std::vector<std::array<std::string, 4>> Rows(const RedeemedListPanel& list) {
    std::vector<std::array<std::string, 4>> rows;
    for (const auto& handle : list.redeemedList) {
      const RedeemedListColumnUI* row = handle.Get();
      if (row == nullptr || !row->userIdText || !row->amountText || !row->dateText || !row->shareText) {
        // A broken row is reported and left out, so the result is then shorter than redeemedList
        // and later rows move up. ASSERT can't be used here, as the function returns a value.
        ADD_FAILURE() << "a row without its labels";
        continue;
      }
      rows.push_back({row->userIdText->GetText(), row->amountText->GetText(), row->dateText->GetText(), row->shareText->GetText()});
    }
    return rows;
  }

  Testing::TempFolder folder{"reward-redeemed"};
  std::optional<Engine::World> world;

 private:
  static std::string SceneJson() {
    using nlohmann::json;
    const std::vector<json> blocks = FragmentTests::FragmentBlocks("reward/redeemed/SceneFragment.md");
    // The indexing below needs three blocks: the two list panels, then the entries' manager.
    if (blocks.size() != 3) return "{}";
    // Anchors at opposite corners with no extra size make the object fill its parent.
    const json stretch = {{"type", "RectTransform"},
                          {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}};
    const json game = {
        {"name", "Game"},
        {"components", {{{"type", "Canvas"}, {"fields", {{"worldCamera", {{"ref", "GameCamera"}}}}}}}},
        {"children", {{{"name", "Bg"}, {"components", {stretch, {{"type", "Image"}, {"fields", {{"sprite", {{"asset", "GameBg/2"}}}}}}}}}}}};
    const json panels = {
        {"name", "PanelCanvas"},
        {"components",
         {{{"type", "Canvas"}, {"fields", {{"worldCamera", {{"ref", "PanelCamera"}}}}}},
          {{"type", "GraphicRaycaster"}},
          {{"type", "Nubo.UIManager"}}}},
        {"children", {{{"name", "RdmReusePanels"}, {"components", {stretch, {{"type", "RdmReusePanelManager"}}}},
                       {"children", {blocks[0], blocks[1]}}}}}};
    // The canvases name their cameras by reference. The panel camera's depth of 10 against the
    // game's 0 puts the lists over the background.
    const json objects = {{{"name", "GameCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"depth", 0}}}}}}},
                          game,
                          {{"name", "PanelCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"depth", 10}}}}}}},
                          panels,
                          blocks[2]};
    return json{{"objects", objects}}.dump();
  }

  std::optional<RewardTesting::LooseRewardAssets> _assets;
};

}  // namespace RedeemedTests
