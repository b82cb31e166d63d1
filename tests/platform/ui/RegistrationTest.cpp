/*
 * Checks that widgets described in JSON templates come to life with the right field values:
 * colours, assets, enums and references to other objects. Both tests register the UI components,
 * parse a template and instantiate it under the root of a UIScene. A template that cannot be
 * parsed comes back null with a message, while a bad field value is reported in the log during
 * Instantiate. The log is cleared just before that call, so the checks see what it wrote and
 * nothing older.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistration.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

TEST(UIRegistration, TemplatesCarryWidgetsWithColoursAssetsEnumsAndReferences) {
  // The other test calls this as well, so it has to stand being repeated within one process.
  RegisterUIComponents();
  UIScene scene;
  auto assets = std::make_shared<InMemoryAssetProvider>();
  // Four bytes for each of the 4 by 4 texels. The width of 4 later shows that the sprite field
  // found this texture.
  std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
  assets->Add("Buttons/Ok", std::make_shared<const Texture>("Ok", 4, 4, pixels));
  assets->Add("ImageGrey", std::make_shared<const Material>("ImageGrey", MaterialKind::Grey));
  // The asset names in the template are looked up through this provider, so it must be in place
  // before the copy is made.
  scene.world.SetAssetProvider(assets);

  std::string error;
  const auto panel = TemplateAsset::Parse("Panel", R"({"root": {"name": "Panel",
      "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                     {"type": "VerticalLayoutGroup", "fields": {"padding": [1, 2, 3, 4], "childAlignment": "MiddleCenter",
                                                                 "spacing": 8}}],
      "children": [
        {"name": "OkBtn", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [300, 120], "anchoredPosition": [0, -50]}},
          {"type": "Image", "fields": {"sprite": {"asset": "Buttons/Ok"}, "color": "#FF8000", "type": "Filled",
                                       "fillMethod": 2, "fillAmount": 0.5, "material": {"asset": "ImageGrey"}}},
          {"type": "Button", "fields": {"targetGraphic": {"ref": "OkBtn"}, "pressedColor": [0.5, 0.5, 0.5]}}],
         "children": [{"name": "OkText", "components": [
          {"type": "Text", "fields": {"text": "<b>OK</b>", "fontSize": 48, "alignment": "MiddleCenter", "fontStyle": "Bold",
                                      "raycastTarget": false}}]}]},
        {"name": "Email", "components": [
          {"type": "RectTransform"}, {"type": "Image"},
          {"type": "InputField", "fields": {"textComponent": {"ref": "Email/Text"}, "contentType": "EmailAddress",
                                            "characterLimit": 40}}],
         "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}})",
                                           error);
  ASSERT_NE(panel, nullptr) << error;
  Log::ClearRecent();
  GameObject* copy = GameObject::Instantiate(*panel, &scene.Root());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u) << (Log::Recent().empty() ? "" : Log::Recent().back().text);

  const auto* group = copy->GetComponent<VerticalLayoutGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ChildAlignment(), TextAnchor::MiddleCenter);
  // The template's padding is [1, 2, 3, 4], and bottom is the last of the four.
  EXPECT_EQ(group->Padding().bottom, 4.f);
  GameObject* ok = copy->FindChild("OkBtn");
  ASSERT_NE(ok, nullptr);
  const auto* image = ok->GetComponent<Image>();
  EXPECT_EQ(image->Sprite()->Width(), 4);
  // In #FF8000 green is 0x80, which is 128 of 255. No alpha is given, so it comes out as 1.
  EXPECT_EQ(image->color, (Color{1.f, 128.f / 255.f, 0.f, 1.f}));
  EXPECT_EQ(image->type, ImageType::Filled);
  // The template writes this enum as the number 2 and the image type by its name, so both forms
  // are covered.
  EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
  EXPECT_TRUE(image->IsGrey());
  const auto* button = ok->GetComponent<Button>();
  // The reference names only the object OkBtn, and the field picks the matching component on it.
  // Comparing pointers shows that the button is bound to the Image of this very copy.
  EXPECT_EQ(button->targetGraphic.Get(), image);
  EXPECT_EQ(button->colors.pressedColor, (Color{0.5f, 0.5f, 0.5f, 1.f}));
  // No frame has been run since the copy was made, so this is the template's offset and not a
  // place given by the layout group.
  EXPECT_NEAR(ok->GetComponent<RectTransform>()->AnchoredPosition().y, -50.f, 1e-4f);
  const auto* label = copy->FindChild("OkBtn/OkText")->GetComponent<Text>();
  EXPECT_EQ(label->GetText(), "<b>OK</b>");
  EXPECT_EQ(label->GetFontStyle(), FontStyle::Bold);
  EXPECT_FALSE(label->RaycastTarget());
  const auto* field = copy->FindChild("Email")->GetComponent<InputField>();
  EXPECT_EQ(field->contentType, ContentType::EmailAddress);
  EXPECT_EQ(field->textComponent.Get(), copy->FindChild("Email/Text")->GetComponent<Text>());
}

TEST(UIRegistration, UnknownEnumNamesAreReportedNotGuessed) {
  RegisterUIComponents();
  UIScene scene;
  std::string error;
  const auto bad = TemplateAsset::Parse("Bad", R"({"root": {"name": "Bad", "components": [
      {"type": "Image", "fields": {"type": "Sliced", "fillAmount": 0.25}}]}})", error);
  ASSERT_NE(bad, nullptr) << error;
  Log::ClearRecent();
  GameObject* copy = GameObject::Instantiate(*bad, &scene.Root());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "Sliced"));
  // "Sliced" is not accepted as an image type, so the field keeps Simple. The fillAmount next to
  // it is still applied: one bad value does not spoil the rest of the component.
  EXPECT_EQ(copy->GetComponent<Image>()->type, ImageType::Simple);
  EXPECT_FLOAT_EQ(copy->GetComponent<Image>()->fillAmount, 0.25f);
}

}  // namespace
}  // namespace Engine
