/*
 * Renders the example panel over a game scene to an offscreen backend, saves two pictures and
 * checks single pixels. The fixture builds a temporary resource folder from the built art and the
 * panel template, points the static asset settings at it and loads a scene with a game canvas and
 * a panel canvas. The test samples a pixel before the show and compares the same spot partway
 * through the opening and after it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "framework/assets/AssetsConfigs.h"
#include "tests/ui/forms/BuiltArt.h"
#include "tests/ui/panels/PanelTestScene.h"

namespace PanelTests {
namespace {

namespace fs = std::filesystem;

// The example panel over a game-like background, drawn with the built art.
class PanelsScreenshotTest : public ::testing::Test {
 protected:
  PanelsScreenshotTest() {
    // The process id keeps test processes that run side by side out of each other's folder. The
    // removal clears what an earlier process with the same id may have left.
    root = fs::temp_directory_path() / ("noteswipe-panel-shots-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Taken before the two settings are overwritten: they are static and would otherwise carry
    // over into later tests of this process.
    saved = {Qorvin::AssetsConfigs::LoadAssetMode, Qorvin::AssetsConfigs::GameResPath};
    Qorvin::AssetsConfigs::LoadAssetMode = Qorvin::AssetLoadMode::Editor;
    Qorvin::AssetsConfigs::GameResPath = root.string();
    Engine::UIScreen::SetSize({1080.f, 1920.f});
    Engine::RegisterUIComponents();
    Nubo::RegisterPanelComponents();
    Nubo::RegisterPanelType<ExampleNoticePanel>(Engine::ComponentRegistry::Global(), "ExampleNoticePanel");
  }
  ~PanelsScreenshotTest() override {
    Qorvin::AssetsConfigs::LoadAssetMode = saved.mode;
    Qorvin::AssetsConfigs::GameResPath = saved.gameRes;
    // With an error_code remove_all reports file system errors without throwing, which matters in
    // a destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  void SetUp() override {
    ShotSupport::LinkBuiltArt(root);
    fs::create_directories(root / "Prefabs/UI");
    // Puts the template where the logical path UI/ExampleNoticePanel leads. Without options
    // copy_file throws when the target exists, so this counts on the folder having been cleared.
    fs::copy_file(fs::path(NOTESWIPE_SOURCE_DIR) / "tests/ui/panels/ExampleNoticePanel.json",
                  root / "Prefabs/UI/ExampleNoticePanel.json");
    Qorvin::FrameworkEntry::Instance();
    world.SetAssetProvider(std::make_shared<Qorvin::AssetManagerProvider>());
    auto scenes = std::make_shared<Engine::InMemorySceneSource>();
    // The panel canvas has its own camera at depth 10 and the game's is at depth 0, so the panel's
    // backdrop blends over the game picture.
    scenes->Add("Wallet", R"({"objects": [
      {"name": "GameCamera", "components": [{"type": "Camera", "fields": {"depth": 0}}]},
      {"name": "Game", "components": [{"type": "Canvas", "fields": {"worldCamera": {"ref": "GameCamera"}}}],
       "children": [
        {"name": "Bg", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Image", "fields": {"sprite": {"asset": "GameBg/2"}}}]},
        {"name": "Note", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [960, 480], "anchoredPosition": [0, -520]}},
          {"type": "Image", "fields": {"sprite": {"asset": "Money/2"}}}]}]},
      {"name": "PanelCamera", "components": [{"type": "Camera", "fields": {"depth": 10}}]},
      {"name": "Panels", "components": [
        {"type": "Canvas", "fields": {"worldCamera": {"ref": "PanelCamera"}}},
        {"type": "GraphicRaycaster"}, {"type": "Nubo.UIManager"}],
       "children": [{"template": "UI/ExampleNoticePanel"}]}]})");
    world.SetSceneSource(scenes);
    world.LoadScene("Wallet");
    world.RunFrame(1.f / 60.f);
    ASSERT_EQ(world.ActiveScene().name, "Wallet");
  }
  void Run(float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += 1.f / 60.f) world.RunFrame(1.f / 60.f);
  }

  fs::path root;
  Engine::World world;

 private:
  struct Saved {
    Qorvin::AssetLoadMode mode;
    std::string gameRes;
  } saved;
};

TEST_F(PanelsScreenshotTest, ExamplePanelMidAnimationAndFullyOpen) {
  auto backend = ShotSupport::AttachOffscreen();
  // Draws the scene once with the new backend, so the reference pixel taken below shows the game
  // without the panel.
  world.RunFrame(1.f / 60.f);
  // (40, 100): the game beside the box; (270, 362): inside the box, between title and text.
  const auto game = ShotSupport::PixelAt(*backend, 40, 100);

  ExampleNoticePanel::ShowPanel();
  Run(0.1f);  // a quarter of the scale, before OutBack overshoots
  // Screenshot returns an error text, and an empty one means the picture was saved.
  EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath("panel-example-mid-open.png").string()), "");
  const auto midGame = ShotSupport::PixelAt(*backend, 40, 100);
  EXPECT_LT(midGame[1], game[1]) << "the backdrop is fading in";
  const float midScale =
      Engine::GameObject::Find("Panels/ExampleNoticePanel/Back")->LocalScale().x;
  EXPECT_GT(midScale, 0.3f);
  EXPECT_LT(midScale, 1.f);

  Run(0.5f);
  EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath("panel-example-open.png").string()), "");
  const auto dimmed = ShotSupport::PixelAt(*backend, 40, 100);
  // A fifth of the game colour is left: a channel of 200 should read 40, give or take 3.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(dimmed[c], game[c] * 0.2f, 3.f) << "black at 0.8 over the game";
  const auto box = ShotSupport::PixelAt(*backend, 270, 362);
  for (int c = 0; c < 3; ++c) EXPECT_GT(box[c], 200) << "the light panel back";
}

}  // namespace
}  // namespace PanelTests
