/*
 * Draws real forms into an offscreen picture and judges the mask behind a pop-up by its pixel
 * colours. The fixture links the built art into the scene's folder and writes two templates there,
 * a full-screen normal form and a pop-up with a box. The test then shows the first, puts the
 * second over it and closes that again, running one frame after each step so that the picture is
 * current. The same point is read in all three states, and two screenshots are saved in the build
 * folder for viewing.
 */
#include <gtest/gtest.h>

#include "tests/ui/forms/BuiltArt.h"
#include "tests/ui/forms/FormTestScene.h"

namespace FormTests {
namespace {

class FormsScreenshotTest : public FormScene {
 protected:
  void SetUp() override {
    // Needs the fresh folder that the base constructor made, since creating the link fails if
    // Textures is already there. Removing the folder afterwards deletes the link, not the art it
    // leads to.
    ShotSupport::LinkBuiltArt(root);
    Qorvin::FrameworkEntry::Instance();
    // The sprites in the templates are asset names such as GameBg/1, so the world needs its
    // provider before a form is loaded.
    world.SetAssetProvider(std::make_shared<Qorvin::AssetManagerProvider>());
    // A stage background with a bank note and a caption.
    WriteFile(root / "Prefabs/UI/ShotMain.json", R"({"root": {"name": "ShotMain", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "TestForm", "fields": {"formType": 0, "showMode": 0}}],
      "children": [
        {"name": "Bg", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Image", "fields": {"sprite": {"asset": "GameBg/1"}}}]},
        {"name": "Note", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [960, 480], "anchoredPosition": [0, -420]}},
          {"type": "Image", "fields": {"sprite": {"asset": "Money/1"}}}]},
        {"name": "Caption", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [1000, 160], "anchoredPosition": [0, 760]}},
          {"type": "Text", "fields": {"text": "Normal form", "fontSize": 96, "fontStyle": "Bold",
                                       "alignment": "MiddleCenter", "color": "#FFFFFF"}}]}]}})");
    // A pop-up box with a title and a button, behind it the impenetrable mask.
    WriteFile(root / "Prefabs/UI/ShotPopUp.json", R"({"root": {"name": "ShotPopUp", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "TestForm", "fields": {"formType": 2, "showMode": 0, "lucency": 2}}],
      "children": [
        {"name": "Box", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [840, 760], "anchoredPosition": [0, 220]}},
          {"type": "Image", "fields": {"sprite": {"asset": "UI/PanelLight"}}}],
         "children": [
          {"name": "Title", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [720, 120], "anchoredPosition": [0, 230]}},
            {"type": "Text", "fields": {"text": "Pop-up form", "fontSize": 72, "fontStyle": "Bold",
                                         "alignment": "MiddleCenter", "color": "#5A3A12"}}]},
          {"name": "Body", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [680, 240], "anchoredPosition": [0, 20]}},
            {"type": "Text", "fields": {"text": "The form below is dimmed and takes no taps while this one is up.",
                                         "fontSize": 44, "alignment": "MiddleCenter", "color": "#6B5B4B"}}]},
          {"name": "Close", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [360, 140], "anchoredPosition": [0, -240]}},
            {"type": "Image", "fields": {"sprite": {"asset": "UI/BtnOrange"}}}],
           "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [328, 96], "anchoredPosition": [0, 10]}},
            {"type": "Text", "fields": {"text": "Close", "fontSize": 52, "fontStyle": "Bold",
                                         "alignment": "MiddleCenter", "color": "#FFFFFF"}}]}]}]}]}})");
  }
};

TEST_F(FormsScreenshotTest, PopUpOverANormalFormWithTheImpenetrableMaskBetween) {
  // Attached before the first frame, so the normal form is already drawn into this picture.
  auto backend = ShotSupport::AttachOffscreen();
  Manager().ShowUIForms("ShotMain");
  world.RunFrame(1.f / 60.f);
  // (60, 300): background beside the box; (270, 380): inside the box.
  const auto beside = ShotSupport::PixelAt(*backend, 60, 300);
  // Screenshot returns an error text, and an empty one means that the file was written.
  EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath("forms-normal.png").string()), "");

  Manager().ShowUIForms("ShotPopUp");
  world.RunFrame(1.f / 60.f);
  EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath("forms-popup-over-normal.png").string()), "");
  const auto dimmed = ShotSupport::PixelAt(*backend, 60, 300);
  // The mask is expected to be grey 50 with alpha 200 of 255, about 0.78. A channel of 255 then
  // becomes 55 + 39 = 94, and a channel of 0 becomes 39. The tolerance of 4 leaves room for
  // rounding.
  const float a = 200.f / 255.f;
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(dimmed[c], beside[c] * (1.f - a) + 50.f * a, 4.f) << "channel " << c;
  }
  // The point must show the bare light panel: the Title and Body letters are dark in all three
  // channels and would fall below 200. A change to the box, wording or font size has to keep it
  // clear.
  const auto box = ShotSupport::PixelAt(*backend, 270, 380);
  for (int c = 0; c < 3; ++c) EXPECT_GT(box[c], 200) << "the box is drawn above the mask";

  Manager().CloseUIForms("ShotPopUp");
  world.RunFrame(1.f / 60.f);
  // Closing must bring back the first colour at the same point. A mask left in place would miss
  // the tolerance of 2 unless the background there is itself close to grey 50.
  const auto back = ShotSupport::PixelAt(*backend, 60, 300);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(back[c], beside[c], 2) << "mask gone";
}

}  // namespace
}  // namespace FormTests
