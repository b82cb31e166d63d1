/*
 * Binds JSON keys to the members of the UI component types, with one Register call per type whose
 * returned builder collects the keys. Template helpers add the keys that related types share, so a
 * key added to a helper reaches each type that calls it. Field binds a public member directly,
 * Property goes through a getter and setter pair, and Setter runs a lambda that reads the JSON
 * itself. The overload without arguments does the same work on the global registry.
 */
#include "platform/ui/UIRegistration.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegistryFields.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SkewImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Engine {
namespace {

using Registry::EnumField;
using Registry::EnumProperty;
using Registry::EnumNames;
using Registry::Fields;
using Registry::Register;

// Member pointers are named through T, the type of the builder passed in, so one helper serves
// Text directly and the two image types through ImageFields.
template <class T>
void GraphicFields(Fields<T>& b) {
  b.Field("color", &T::color).Field("material", &T::material);
  b.Property("raycastTarget", &T::RaycastTarget, &T::SetRaycastTarget);
}

// Shared by Image and SkewImage. It calls GraphicFields itself, so a caller must not add the
// graphic keys a second time.
template <class T>
void ImageFields(Fields<T>& b) {
  GraphicFields(b);
  b.Property("sprite", &T::Sprite, &T::SetSprite).Property("uvRect", &T::UvRect, &T::SetUvRect);
  b.Field("fillOrigin", &T::fillOrigin);
  b.Field("fillAmount", &T::fillAmount).Field("fillClockwise", &T::fillClockwise).Field("preserveAspect", &T::preserveAspect);
  // Each pair ties the name used in JSON to its enum value, so "Filled" stores ImageType::Filled
  // in type. A new enum value needs its own pair here before a scene can use it by name.
  EnumField(b, "type", &T::type, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  EnumField(b, "fillMethod", &T::fillMethod,
                           {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                            {"Radial360", FillMethod::Radial360}});
}

// Shared by Button, Toggle and InputField. The four colours sit inside the nested colors member,
// which a plain member pointer on T cannot reach, so each key gets a lambda that writes one of
// them. The keys are independent: JSON that gives only pressedColor leaves the other three colours
// as they were.
template <class T>
void SelectableFields(Fields<T>& b) {
  b.Field("interactable", &T::interactable).Field("targetGraphic", &T::targetGraphic);
  b.Setter("normalColor", [](T& s, const nlohmann::json& v, FieldContext& c) { ReadField(v, s.colors.normalColor, c); });
  b.Setter("highlightedColor", [](T& s, const nlohmann::json& v, FieldContext& c) { ReadField(v, s.colors.highlightedColor, c); });
  b.Setter("pressedColor", [](T& s, const nlohmann::json& v, FieldContext& c) { ReadField(v, s.colors.pressedColor, c); });
  b.Setter("disabledColor", [](T& s, const nlohmann::json& v, FieldContext& c) { ReadField(v, s.colors.disabledColor, c); });
}

template <class T>
void LayoutGroupFields(Fields<T>& b) {
  b.Setter("padding", [](T& g, const nlohmann::json& v, FieldContext&) {
    // The array order is left, right, top, bottom, so [10, 20, 5, 0] becomes RectOffset{10, 20, 5,
    // 0}. SetPadding gets the four sides in one call, which means JSON cannot change a single side
    // alone.
    const auto f = Detail::ReadFloats(v, 4, 4, "[left, right, top, bottom]");
    g.SetPadding(RectOffset{f[0], f[1], f[2], f[3]});
  });
  b.Property("spacing", &T::Spacing, &T::SetSpacing);
  b.Property("childControlWidth", &T::ChildControlWidth, &T::SetChildControlWidth);
  b.Property("childControlHeight", &T::ChildControlHeight, &T::SetChildControlHeight);
  b.Property("childForceExpandWidth", &T::ChildForceExpandWidth, &T::SetChildForceExpandWidth);
  b.Property("childForceExpandHeight", &T::ChildForceExpandHeight, &T::SetChildForceExpandHeight);
  // EnumProperty is given only a setter, where EnumField is given the member itself. The nine
  // names repeat those of AnchorNames below, so a change to the anchor names has to be made in
  // both places.
  EnumProperty(b, "childAlignment", &T::SetChildAlignment,
                           {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
}

// Names for the alignment key of Text; it stands at namespace level, outside the registration
// function that passes it on.
const EnumNames<TextAnchor> AnchorNames = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},   {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight}, {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

}  // namespace

// The string given to Register is the type name that JSON uses, so changing one breaks scenes that
// carry the old name. The braces end each builder's scope, which lets every block reuse the name b
// without adding keys to the wrong type.
void RegisterUIComponents(ComponentRegistry& registry) {
  {
    auto b = Register<RectTransform>(registry, "RectTransform");
    b.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
    b.Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
    b.Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot);
    b.Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
    // The value is read into a local vector first and then passed on whole, so SetAnchoredPosition
    // runs once with both coordinates.
    b.Setter("anchoredPosition", [](RectTransform& r, const nlohmann::json& v, FieldContext& c) {
      Vector2 position;
      ReadField(v, position, c);
      r.SetAnchoredPosition(position);
    });
  }
  {
    auto b = Register<Canvas>(registry, "Canvas");
    b.Field("worldCamera", &Canvas::worldCamera).Field("sortingOrder", &Canvas::sortingOrder);
    b.Field("referenceResolution", &Canvas::referenceResolution).Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    EnumField(b, "renderMode", &Canvas::renderMode,
                                        {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                         {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}});
  }
  Register<Camera>(registry, "Camera").Field("depth", &Camera::depth).Field("backgroundColor", &Camera::backgroundColor);
  // Registered without keys: a scene can carry this component, but there is nothing on it to set
  // from JSON here. The same holds for SafeAreaInset and EventTrigger below.
  Register<GraphicRaycaster>(registry, "GraphicRaycaster");
  Register<SafeAreaInset>(registry, "SafeAreaInset");
  Register<EventSystem>(registry, "EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
  Register<EventTrigger>(registry, "EventTrigger");
  {
    auto b = Register<Image>(registry, "Image");
    ImageFields(b);
  }
  {
    auto b = Register<SkewImage>(registry, "SkewImage");
    // SkewImage takes every key that Image has and adds one offset for each of its four corners.
    ImageFields(b);
    b.Field("offsetLeftBottom", &SkewImage::offsetLeftBottom).Field("offsetRightBottom", &SkewImage::offsetRightBottom);
    b.Field("offsetLeftTop", &SkewImage::offsetLeftTop).Field("offsetRightTop", &SkewImage::offsetRightTop);
  }
  {
    auto b = Register<Text>(registry, "Text");
    // Text takes only the graphic keys (color, material, raycastTarget), not the sprite and fill
    // keys of the images.
    GraphicFields(b);
    b.Property("text", &Text::GetText, &Text::SetText).Property("font", &Text::Font, &Text::SetFont);
    b.Property("fontSize", &Text::FontSize, &Text::SetFontSize);
    b.Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing);
    b.Property("supportRichText", &Text::SupportRichText, &Text::SetSupportRichText);
    // The three best-fit values are bound as plain members, so loading them runs no setter, unlike
    // text, font and fontSize above.
    b.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    b.Field("resizeTextMinSize", &Text::resizeTextMinSize).Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    EnumProperty(b, "fontStyle", &Text::SetFontStyle, {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    EnumProperty(b, "alignment", &Text::SetAlignment, AnchorNames);
    EnumProperty(b, "horizontalOverflow", &Text::SetHorizontalOverflow,
                                  {{"Wrap", TextOverflow::Wrap}, {"Overflow", TextOverflow::Overflow}});
  }
  {
    auto b = Register<Button>(registry, "Button");
    SelectableFields(b);
  }
  {
    auto b = Register<Toggle>(registry, "Toggle");
    SelectableFields(b);
    b.Field("graphic", &Toggle::graphic);
    // Loading passes notify false so that building a scene does not fire value-changed listeners.
    // A toggle starts on, so loading true returns early in SetIsOn, while false stores the state
    // and hides the graphic. If the graphic handle is still empty at that point, ShowState does
    // nothing and OnEnable applies the state again later.
    b.Setter("isOn", [](Toggle& t, const nlohmann::json& v, FieldContext& c) {
      bool on = true;
      ReadField(v, on, c);
      t.SetIsOn(on, false);
    });
  }
  {
    auto b = Register<InputField>(registry, "InputField");
    SelectableFields(b);
    b.Field("textComponent", &InputField::textComponent).Field("placeholder", &InputField::placeholder);
    b.Field("characterLimit", &InputField::characterLimit).Field("caretBlinkRate", &InputField::caretBlinkRate);
    b.Field("caretWidth", &InputField::caretWidth).Field("caretColor", &InputField::caretColor);
    b.Field("readOnly", &InputField::readOnly);
    // The string goes through SetText and not into a member, so the field itself handles the
    // change of text.
    b.Setter("text", [](InputField& f, const nlohmann::json& v, FieldContext& c) {
      std::string text;
      ReadField(v, text, c);
      f.SetText(text);
    });
    EnumField(b, "contentType", &InputField::contentType,
                                       {{"Standard", ContentType::Standard}, {"Alphanumeric", ContentType::Alphanumeric},
                                        {"IntegerNumber", ContentType::IntegerNumber},
                                        {"DecimalNumber", ContentType::DecimalNumber},
                                        {"EmailAddress", ContentType::EmailAddress}, {"Password", ContentType::Password}});
  }
  // alpha is written straight to the member, while the other three keys go through their setters.
  Register<CanvasGroup>(registry, "CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::IgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
  // FillNode in the UI system skips a node's graphic when the node's mask has showMaskGraphic
  // false. RectMask and Mask are registered as separate types with the same key.
  Register<RectMask>(registry, "RectMask").Field("showMaskGraphic", &RectMask::showMaskGraphic);
  Register<Mask>(registry, "Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
  Register<LayoutElement>(registry, "LayoutElement")
      .Property("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout)
      .Property("preferredWidth", &LayoutElement::PreferredWidth, &LayoutElement::SetPreferredWidth)
      .Property("preferredHeight", &LayoutElement::PreferredHeight, &LayoutElement::SetPreferredHeight);
  {
    // Both directions use the same helper, so swapping the type name in JSON keeps the remaining
    // keys valid.
    auto b = Register<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup");
    LayoutGroupFields(b);
  }
  {
    auto b = Register<VerticalLayoutGroup>(registry, "VerticalLayoutGroup");
    LayoutGroupFields(b);
  }
  {
    auto b = Register<ContentSizeFitter>(registry, "ContentSizeFitter");
    // One table serves both axes, so horizontalFit and verticalFit accept the same names.
    const EnumNames<FitMode> fits = {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}};
    EnumProperty(b, "horizontalFit", &ContentSizeFitter::SetHorizontalFit, fits);
    EnumProperty(b, "verticalFit", &ContentSizeFitter::SetVerticalFit, fits);
  }
  {
    auto b = Register<ScrollRect>(registry, "ScrollRect");
    // Every ScrollRect key, movementType included, binds a public member directly, so loading them
    // calls no setter on the component.
    b.Field("content", &ScrollRect::content).Field("viewport", &ScrollRect::viewport);
    b.Field("horizontal", &ScrollRect::horizontal).Field("vertical", &ScrollRect::vertical);
    b.Field("elasticity", &ScrollRect::elasticity).Field("inertia", &ScrollRect::inertia);
    b.Field("decelerationRate", &ScrollRect::decelerationRate);
    EnumField(b, "movementType", &ScrollRect::movementType,
                                        {{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic},
                                         {"Clamped", MovementType::Clamped}});
  }
}

void RegisterUIComponents() { RegisterUIComponents(ComponentRegistry::Global()); }

}  // namespace Engine
