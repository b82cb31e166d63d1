// A world whose scenes come from JSON text: a panel root (camera canvas with the panel manager)
// holding the panels each test writes, with the example panel's template (ExampleNoticePanel.json
// beside the tests) available by its logical path "UI/ExampleNoticePanel" and plain stand-in
// pictures for its art.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSource.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "ui/panels/PanelRegistration.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIPanel.h"
#include "tests/ui/panels/ExampleNoticePanel.h"

namespace PanelTests {

// Counts its LShow/LHide calls.
class ProbePanel : public Nubo::UIPanel {
 public:
  int shows = 0, hides = 0;

 protected:
  // Counts first and then calls the base, so the probe still behaves as an ordinary panel.
  void LShow() override {
    ++shows;
    UIPanel::LShow();
  }
  void LHide() override {
    ++hides;
    UIPanel::LHide();
  }
};
// A second class without behaviour of its own, so that lookups by class have two kinds to tell
// apart.
class OtherPanel : public Nubo::UIPanel {};
// Has the static entries but is neither registered as a component nor placed in a scene, so its
// ShowPanel has nothing to find.
class NeverPlacedPanel : public Nubo::UIPanel, public Nubo::PanelEntry<NeverPlacedPanel> {};

// A file that cannot be opened yields an empty string, not an error.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::shared_ptr<const Engine::Texture> PlainTexture(const std::string& name) {
  // 2 x 2 pixels of four bytes make the 16 bytes, all at full value.
  return std::make_shared<Engine::Texture>(name, 2, 2, std::vector<std::uint8_t>(16, 255));
}

// The constructor prepares types, scene source and assets but loads no scene, so a test can look
// at the empty world before it calls LoadPanels.
class PanelScene : public ::testing::Test {
 protected:
  PanelScene() {
    Engine::UIScreen::SetSize({1080.f, 1920.f});
    Engine::RegisterUIComponents();
    Nubo::RegisterPanelComponents();
    Nubo::RegisterPanelType<ExampleNoticePanel>(Engine::ComponentRegistry::Global(), "ExampleNoticePanel");
    Nubo::RegisterPanelType<ProbePanel>(Engine::ComponentRegistry::Global(), "ProbePanel");
    Nubo::RegisterPanelType<OtherPanel>(Engine::ComponentRegistry::Global(), "OtherPanel");
    world.SetSceneSource(scenes);
    world.SetAssetProvider(assets);
    std::string error;
    const auto panel = Engine::TemplateAsset::Parse(
        "ExampleNoticePanel",
        ReadFile(std::filesystem::path(NOTESWIPE_SOURCE_DIR) / "tests/ui/panels/ExampleNoticePanel.json"), error);
    // ASSERT cannot be used in a constructor, so a bad template is reported here and set-up goes
    // on.
    EXPECT_NE(panel, nullptr) << error;
    assets->Add("UI/ExampleNoticePanel", panel);
    assets->Add("UI/PanelLight", PlainTexture("PanelLight"));
    assets->Add("UI/BtnGreen", PlainTexture("BtnGreen"));
    // Done last, so a search of the recent log finds nothing from set-up or from an earlier test.
    Engine::Log::ClearRecent();
  }

  // Loads a scene whose panel root "Panels" (camera canvas + manager) holds these children.
  void LoadPanels(const std::string& childrenJson, const std::string& sceneName = "Panels") {
    // childrenJson is pasted between the brackets as it is: JSON objects separated by commas.
    scenes->Add(sceneName, R"({"objects": [
      {"name": "PanelCamera", "components": [{"type": "Camera", "fields": {"depth": 10}}]},
      {"name": "Panels", "components": [
        {"type": "Canvas", "fields": {"worldCamera": {"ref": "PanelCamera"}}},
        {"type": "GraphicRaycaster"}, {"type": "Nubo.UIManager"}],
       "children": [)" + childrenJson + R"(]}]})");
    world.LoadScene(sceneName);
    Frame();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(world.ActiveScene().name, sceneName);
  }

  void Frame(float seconds = 1.f / 60.f) { world.RunFrame(seconds); }
  void Run(float seconds) {
    // Runs whole frames, rounding up: 0.15 gives 9 of them. The 1e-4 margin keeps float rounding
    // in t from adding a tenth.
    for (float t = 0.f; t < seconds - 1e-4f; t += 1.f / 60.f) Frame();
  }

  // The world shares this object, so scenes added after the constructor are still found by
  // LoadScene.
  std::shared_ptr<Engine::InMemorySceneSource> scenes = std::make_shared<Engine::InMemorySceneSource>();
  std::shared_ptr<Engine::InMemoryAssetProvider> assets = std::make_shared<Engine::InMemoryAssetProvider>();
  Engine::World world;
};

}  // namespace PanelTests
