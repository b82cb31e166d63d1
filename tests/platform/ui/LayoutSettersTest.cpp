// The UI's layout and hit-test inputs tell walks over the tree when they change: a setter that
// really changes a value bumps the object's and every ancestor's subtree version, an equal value
// bumps nothing, a frame that lays out a settled canvas again bumps nothing, and a field written
// by the registry (scenes, templates) bumps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldContext.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistration.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

// Canvas / Parent / Child, with Sibling next to Child; Parent is 400 x 200.
struct Tree {
  // Members are initialised in the order they are declared, so the scene must come first and
  // parent before child and sibling: each initialiser uses the objects above it.
  UIScene scene;
  GameObject& parent = UIScene::Place(GameObject::Create("Parent", &scene.Root()), {0.f, 0.f}, {400.f, 200.f});
  GameObject& child = UIScene::Place(GameObject::Create("Child", &parent), {10.f, 20.f}, {100.f, 50.f});
  GameObject& sibling = UIScene::Place(GameObject::Create("Sibling", &parent), {0.f, 0.f}, {10.f, 10.f});

  // A copy of the four counters at one moment, so a later change to the tree does not alter a
  // snapshot already taken.
  struct Versions {
    std::uint32_t root, parent, child, sibling;
  };
  Versions Now() const {
    return {scene.Root().SubtreeVersion(), parent.SubtreeVersion(), child.SubtreeVersion(), sibling.SubtreeVersion()};
  }
};

// An opaque white picture of four bytes per pixel: 8 x 4 gives 128 bytes, each 255.
std::shared_ptr<const Texture> Picture(int width, int height) {
  return std::make_shared<const Texture>("Picture", width, height,
                                         std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255));
}

// One row of the setter table with the component type erased, so that rows for different
// components fit in one array. The test calls add, runs a frame, then calls change and then same,
// and same relies on the value that change left behind.
struct SetterCase {
  const char* name;
  std::function<void(GameObject&)> add;     // the component, before the versions are read
  std::function<void(GameObject&)> change;  // to a value the component does not have
  std::function<void(GameObject&)> same;    // the value it has
};

// Wraps functions on a component of type C as functions on its object. C has to be named by the
// caller, because it can't be deduced from a lambda. The component is looked up again at every
// call, and change and same are captured by value, so a row keeps nothing that belongs to one
// particular tree.
template <class C>
SetterCase On(const char* name, std::function<void(C&)> change, std::function<void(C&)> same) {
  return SetterCase{name,
                    [](GameObject& o) {
                      // The tree's child already carries a RectTransform, so those rows use the
                      // one it was placed with; other components are added here.
                      if (o.GetComponent<C>() == nullptr) o.AddComponent<C>();
                    },
                    [change](GameObject& o) { change(*o.GetComponent<C>()); },
                    [same](GameObject& o) { same(*o.GetComponent<C>()); }};
}

// Runs every row on a tree of its own and compares three snapshots: before the change, after it,
// and after the same value has been written again.
TEST(LayoutSetters, ARealChangeBumpsTheObjectAndItsAncestorsAndAnEqualValueNothing) {
  // The sprite row captures this pointer by reference, so it has to stay in scope for as long as
  // the rows are run.
  const std::shared_ptr<const Texture> picture = Picture(8, 4);
  // Each change must differ from what the component holds after one frame, or the inequality
  // checks fail: sizeDelta goes to 60 x 70 on a child placed at 100 x 50. Each same reads the
  // current value back through the getter, so it needs no constant kept in step with change. The
  // one-axis row changes axis 1 but repeats axis 0 with the current width. The text row passes a
  // copy of the string, so equality has to be found by comparing characters and not addresses.
  const SetterCase cases[] = {
      On<RectTransform>("anchorMin", [](auto& r) { r.SetAnchorMin({0.f, 0.f}); }, [](auto& r) { r.SetAnchorMin(r.AnchorMin()); }),
      On<RectTransform>("anchorMax", [](auto& r) { r.SetAnchorMax({1.f, 1.f}); }, [](auto& r) { r.SetAnchorMax(r.AnchorMax()); }),
      On<RectTransform>("pivot", [](auto& r) { r.SetPivot({0.f, 1.f}); }, [](auto& r) { r.SetPivot(r.Pivot()); }),
      On<RectTransform>("sizeDelta", [](auto& r) { r.SetSizeDelta({60.f, 70.f}); },
                        [](auto& r) { r.SetSizeDelta(r.SizeDelta()); }),
      On<RectTransform>("anchoredPosition", [](auto& r) { r.SetAnchoredPosition({-30.f, 40.f}); },
                        [](auto& r) { r.SetAnchoredPosition(r.AnchoredPosition()); }),
      On<RectTransform>("size", [](auto& r) { r.SetSize({120.f, 80.f}); }, [](auto& r) { r.SetSize(r.Size()); }),
      On<RectTransform>("size on one axis", [](auto& r) { r.SetSizeWithCurrentAnchors(1, 90.f); },
                        [](auto& r) { r.SetSizeWithCurrentAnchors(0, r.Size().x); }),
      On<Image>("raycastTarget", [](auto& g) { g.SetRaycastTarget(false); },
                [](auto& g) { g.SetRaycastTarget(g.RaycastTarget()); }),
      On<Image>("sprite", [&](auto& i) { i.SetSprite(picture); }, [](auto& i) { i.SetSprite(i.Sprite()); }),
      On<Image>("uvRect", [](auto& i) { i.SetUvRect({0.f, 0.f, 0.5f, 1.f}); }, [](auto& i) { i.SetUvRect(i.UvRect()); }),
      On<CanvasGroup>("interactable", [](auto& g) { g.SetInteractable(false); },
                      [](auto& g) { g.SetInteractable(g.Interactable()); }),
      On<CanvasGroup>("blocksRaycasts", [](auto& g) { g.SetBlocksRaycasts(false); },
                      [](auto& g) { g.SetBlocksRaycasts(g.BlocksRaycasts()); }),
      On<CanvasGroup>("ignoreParentGroups", [](auto& g) { g.SetIgnoreParentGroups(true); },
                      [](auto& g) { g.SetIgnoreParentGroups(g.IgnoreParentGroups()); }),
      On<VerticalLayoutGroup>("padding", [](auto& l) { l.SetPadding(RectOffset{1.f, 2.f, 3.f, 4.f}); },
                              [](auto& l) { l.SetPadding(l.Padding()); }),
      On<VerticalLayoutGroup>("spacing", [](auto& l) { l.SetSpacing(6.f); }, [](auto& l) { l.SetSpacing(l.Spacing()); }),
      On<VerticalLayoutGroup>("childAlignment", [](auto& l) { l.SetChildAlignment(TextAnchor::LowerRight); },
                              [](auto& l) { l.SetChildAlignment(l.ChildAlignment()); }),
      On<VerticalLayoutGroup>("childControlWidth", [](auto& l) { l.SetChildControlWidth(true); },
                              [](auto& l) { l.SetChildControlWidth(l.ChildControlWidth()); }),
      On<VerticalLayoutGroup>("childControlHeight", [](auto& l) { l.SetChildControlHeight(true); },
                              [](auto& l) { l.SetChildControlHeight(l.ChildControlHeight()); }),
      On<VerticalLayoutGroup>("childForceExpandWidth", [](auto& l) { l.SetChildForceExpandWidth(true); },
                              [](auto& l) { l.SetChildForceExpandWidth(l.ChildForceExpandWidth()); }),
      On<VerticalLayoutGroup>("childForceExpandHeight", [](auto& l) { l.SetChildForceExpandHeight(true); },
                              [](auto& l) { l.SetChildForceExpandHeight(l.ChildForceExpandHeight()); }),
      On<LayoutElement>("ignoreLayout", [](auto& e) { e.SetIgnoreLayout(true); },
                        [](auto& e) { e.SetIgnoreLayout(e.IgnoreLayout()); }),
      On<LayoutElement>("preferredWidth", [](auto& e) { e.SetPreferredWidth(30.f); },
                        [](auto& e) { e.SetPreferredWidth(e.PreferredWidth()); }),
      On<LayoutElement>("preferredHeight", [](auto& e) { e.SetPreferredHeight(30.f); },
                        [](auto& e) { e.SetPreferredHeight(e.PreferredHeight()); }),
      On<ContentSizeFitter>("horizontalFit", [](auto& f) { f.SetHorizontalFit(FitMode::PreferredSize); },
                            [](auto& f) { f.SetHorizontalFit(f.HorizontalFit()); }),
      On<ContentSizeFitter>("verticalFit", [](auto& f) { f.SetVerticalFit(FitMode::PreferredSize); },
                            [](auto& f) { f.SetVerticalFit(f.VerticalFit()); }),
      On<Text>("text", [](auto& t) { t.SetText("a label long enough to leave the short-string buffer"); },
               [](auto& t) { t.SetText(std::string(t.GetText())); }),
      On<Text>("font", [](auto& t) { t.SetFont("DejaVuSerif"); }, [](auto& t) { t.SetFont(t.Font()); }),
      On<Text>("fontSize", [](auto& t) { t.SetFontSize(50); }, [](auto& t) { t.SetFontSize(t.FontSize()); }),
      On<Text>("fontStyle", [](auto& t) { t.SetFontStyle(FontStyle::Bold); },
               [](auto& t) { t.SetFontStyle(t.GetFontStyle()); }),
      On<Text>("alignment", [](auto& t) { t.SetAlignment(TextAnchor::MiddleCenter); },
               [](auto& t) { t.SetAlignment(t.Alignment()); }),
      On<Text>("horizontalOverflow", [](auto& t) { t.SetHorizontalOverflow(TextOverflow::Overflow); },
               [](auto& t) { t.SetHorizontalOverflow(t.HorizontalOverflow()); }),
      On<Text>("lineSpacing", [](auto& t) { t.SetLineSpacing(1.5f); }, [](auto& t) { t.SetLineSpacing(t.LineSpacing()); }),
      On<Text>("supportRichText", [](auto& t) { t.SetSupportRichText(false); },
               [](auto& t) { t.SetSupportRichText(t.SupportRichText()); }),
  };
  // A new tree for each row keeps the components and versions of one row out of the next.
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree;
    c.add(tree.child);
    // Adding the component and laying it out for the first time may bump versions too, so the
    // baseline is read only after a frame.
    tree.scene.Frame();
    const Tree::Versions before = tree.Now();
    c.change(tree.child);
    // No frame runs between the change and this snapshot, so the bump must come from the setter
    // itself and not from a later layout walk.
    const Tree::Versions changed = tree.Now();
    // Only a difference is asked for, not a step of one, so a setter is free to bump more than
    // once.
    EXPECT_NE(changed.child, before.child);
    EXPECT_NE(changed.parent, before.parent);
    EXPECT_NE(changed.root, before.root);
    // A bump travels up from the object to the root and must not spread sideways to other children
    // of the same parent.
    EXPECT_EQ(changed.sibling, before.sibling);

    // The comparison is now with the snapshot taken after the change, since the equal write must
    // leave the versions where the real change put them.
    c.same(tree.child);
    const Tree::Versions again = tree.Now();
    EXPECT_EQ(again.child, changed.child);
    EXPECT_EQ(again.parent, changed.parent);
    EXPECT_EQ(again.root, changed.root);
  }
}

// A layout walk that wrote its results back without comparing them would bump versions on every
// frame, and a reader that skips work while the versions stand still could never skip.
TEST(LayoutSetters, LayingOutASettledCanvasAgainBumpsNothing) {
  // Everything the walk writes: layout group children, a fitted list, a fitted label, a
  // stretched rectangle, a rectangle placed by its local position.
  Tree tree;
  auto& list = tree.parent.AddComponent<VerticalLayoutGroup>();
  list.SetSpacing(4.f);
  list.SetChildControlWidth(true);
  list.SetChildControlHeight(true);
  tree.parent.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
  // The child was placed 50 high. Asking for 30 gives the layout something visible to do, which
  // the check further down relies on.
  tree.child.AddComponent<LayoutElement>().SetPreferredHeight(30.f);
  // The label starts only 10 wide, too narrow for its text, so a fit that has run shows as a
  // greater width.
  GameObject& labelObject = UIScene::Place(GameObject::Create("Label", &tree.scene.Root()), {0.f, 300.f}, {10.f, 60.f});
  Text& label = labelObject.AddComponent<Text>();
  label.SetText("two words");
  labelObject.AddComponent<ContentSizeFitter>().SetHorizontalFit(FitMode::PreferredSize);
  // The anchors span the whole root, so this rectangle's size depends on its parent's and has to
  // be worked out by the layout.
  GameObject& stretched = GameObject::Create("Stretched", &tree.scene.Root());
  auto& rect = stretched.AddComponent<RectTransform>();
  rect.SetAnchorMin({0.f, 0.f});
  rect.SetAnchorMax({1.f, 1.f});
  rect.SetSizeDelta({-20.f, -20.f});
  GameObject& placed = GameObject::Create("Placed", &tree.scene.Root());
  placed.AddComponent<RectTransform>();
  placed.SetLocalPosition({15.f, -25.f, 0.f});

  // Two frames are allowed for settling, so that a result of the first frame which changes the
  // input of the second is not mistaken for a needless bump.
  tree.scene.Frame();
  tree.scene.Frame();
  const Tree::Versions settled = tree.Now();
  // The label hangs under the root and is not part of the Versions snapshot, so its counter is
  // kept separately.
  const std::uint32_t labelSettled = labelObject.SubtreeVersion();
  // These two checks guard against an empty pass: versions would also stand still if no layout had
  // run at all. The child must have gone from 50 to 30 high and the label must have grown beyond
  // 10.
  ASSERT_EQ(tree.child.GetComponent<RectTransform>()->Size().y, 30.f) << "the layout ran";
  ASSERT_GT(labelObject.GetComponent<RectTransform>()->Size().x, 10.f) << "the label was fitted";
  for (int frame = 0; frame < 3; ++frame) tree.scene.Frame();
  const Tree::Versions after = tree.Now();
  // The root stands in for the stretched and the placed rectangles, which have no check of their
  // own: a bump on either would reach it as their ancestor.
  EXPECT_EQ(after.root, settled.root);
  EXPECT_EQ(after.parent, settled.parent);
  EXPECT_EQ(after.child, settled.child);
  EXPECT_EQ(after.sibling, settled.sibling);
  EXPECT_EQ(labelObject.SubtreeVersion(), labelSettled);

  // And a change made between frames is still seen.
  label.SetText("three words now");
  // No frame has run since SetText, so this bump comes from the setter and not from fitting the
  // label again.
  EXPECT_NE(labelObject.SubtreeVersion(), labelSettled);
  EXPECT_NE(tree.Now().root, after.root);
}

// A context that finds no object and loads no asset. That is enough here because none of the
// values written below refers to an object or an asset.
class NoAssets final : public FieldContext {
 public:
  GameObject* ResolveObject(std::string_view) override { return nullptr; }
  std::shared_ptr<const Asset> LoadAsset(std::string_view, AssetType) override { return nullptr; }
};

// Writes fields the way scenes and templates do, by type name, field name and JSON value. Both
// registry tests register the components themselves so that each can run alone, which means
// registration must bear being repeated in one process.
TEST(LayoutSetters, FieldsWrittenByTheRegistryBump) {
  RegisterUIComponents();
  struct Write {
    const char* type;
    const char* field;
    // A braced list of numbers such as {60, 70} turns into a JSON array, the form in which vectors
    // and paddings are passed here.
    nlohmann::json value;
  };
  // As in the setter table, each value must differ from the one the component has. The rows for
  // plain members have no setter to do the bumping, so there the registry's write has to do it.
  const Write writes[] = {
      {"RectTransform", "sizeDelta", {60, 70}},             // through a setter
      {"RectTransform", "anchoredPosition", {-30, 40}},     // a custom setter
      {"Image", "raycastTarget", false},
      {"Image", "color", "#FF0000"},                        // a plain member
      {"Image", "type", "Filled"},                          // a plain enum member
      {"Text", "alignment", "MiddleCenter"},                // an enum through a setter
      {"Text", "text", "from a template"},
      {"VerticalLayoutGroup", "padding", {1, 2, 3, 4}},
      {"VerticalLayoutGroup", "childControlHeight", true},
      {"CanvasGroup", "blocksRaycasts", false},
      {"LayoutElement", "preferredWidth", 30},
      {"ContentSizeFitter", "verticalFit", "PreferredSize"},
      {"Button", "pressedColor", {0.5, 0.5, 0.5}},          // a custom setter of a drawing field
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(std::string(w.type) + "." + w.field);
    Tree tree;
    const ComponentTypeInfo* type = ComponentRegistry::Global().Find(w.type);
    // The pointer is dereferenced below, so an unknown type ends the whole test here and the
    // remaining rows are not run.
    ASSERT_NE(type, nullptr);
    Component* component = tree.child.GetComponent<RectTransform>();
    // The child already has its RectTransform, so only other types are created through the
    // registry. The string_view makes this a comparison of characters; two const char pointers
    // would compare addresses.
    if (std::string_view(w.type) != "RectTransform") component = &tree.child.AddComponent(type->create());
    tree.scene.Frame();
    const Tree::Versions before = tree.Now();
    NoAssets context;
    // The field entry is a function that takes the component, the JSON value and the context. No
    // frame follows it, so the bump must come from the write.
    type->fields.at(w.field)(*component, w.value, context);
    EXPECT_NE(tree.Now().child, before.child);
    EXPECT_NE(tree.Now().root, before.root);
    EXPECT_EQ(tree.Now().sibling, before.sibling);
  }
}

// The counterpart of the test above: the same route through the registry, but with values the
// component already has.
TEST(LayoutSetters, ARegistryWriteOfTheCurrentValueThroughASetterBumpsNothing) {
  RegisterUIComponents();
  struct Write {
    const char* type;
    const char* field;
    nlohmann::json value;
  };
  // Each value has to be the default of a newly created component. If a default changes, its row
  // becomes a real change and the test fails until the row is updated.
  const Write writes[] = {
      {"Text", "alignment", "UpperLeft"},           // an enum through a setter, its default
      {"ContentSizeFitter", "verticalFit", "Unconstrained"},
      {"LayoutElement", "preferredWidth", -1},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(std::string(w.type) + "." + w.field);
    Tree tree;
    const ComponentTypeInfo* type = ComponentRegistry::Global().Find(w.type);
    ASSERT_NE(type, nullptr);
    // None of the rows names RectTransform, so the component can be created without first looking
    // for one on the child.
    Component& component = tree.child.AddComponent(type->create());
    tree.scene.Frame();
    const Tree::Versions before = tree.Now();
    NoAssets context;
    type->fields.at(w.field)(component, w.value, context);
    // Looking at the child is enough, because a bump starts at the object that holds the
    // component.
    EXPECT_EQ(tree.Now().child, before.child);
  }
}

}  // namespace
}  // namespace Engine
