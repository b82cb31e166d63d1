// What a canvas keeps from its last walk: raycasts and layout refreshes answered from it must
// never be stale, and a refresh that skipped clean subtrees must leave the tree as a full walk
// would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasNodes.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;
using Names = std::vector<std::string>;

Names HitsAtScreen(Vector2 screenPoint) {
  std::vector<RaycastResult> results;
  InputModule::Current().RaycastAll(screenPoint, results);
  Names names;
  for (const auto& r : results) names.push_back(r.Object()->Name());
  return names;
}

// Under the root: Panel (a plain 400 x 400 rectangle) holding Target (a 100 x 20 bar at the
// centre), then Back (an 800 x 800 image drawn over Panel), then Other (100 x 100 at x 300).
struct Board : UIScene {
  GameObject* panel = nullptr;
  GameObject* target = nullptr;
  GameObject* back = nullptr;
  GameObject* other = nullptr;
  Board() {
    panel = &UIScene::Place(GameObject::Create("Panel", &Root()), {0, 0}, {400, 400});
    panel->AddComponent<CanvasGroup>();
    target = &UIScene::AddImage("Target", *panel, {0, 0}, {100, 20}).GetGameObject();
    back = &UIScene::AddImage("Back", Root(), {0, 0}, {800, 800}).GetGameObject();
    other = &UIScene::AddImage("Other", Root(), {300, 0}, {100, 100}).GetGameObject();
  }
  static RectTransform& RectOf(GameObject* object) { return *object->GetComponent<RectTransform>(); }
};

struct StaleCase {
  const char* name;
  std::function<void(Board&)> setup;  // before the frame that fills the canvas's lists
  std::function<void(Board&)> edit;   // between two raycasts of one frame
  Vector2 probe;                      // canvas point (1080 x 1920 screen)
  Names before;
  Names after;
};

void NoSetup(Board&) {}

// Lays Target out in a row after Lead (both 100 wide, from the panel's left edge at -200).
void RowSetup(Board& b) {
  auto& row = b.panel->AddComponent<HorizontalLayoutGroup>();
  row.SetChildAlignment(TextAnchor::MiddleLeft);
  GameObject& lead = UIScene::Place(GameObject::Create("Lead", b.panel), {0, 0}, {100, 20});
  lead.SetAsFirstSibling();
}

// Target becomes a label growing to the right from x 0 with its text.
void LabelSetup(Board& b) {
  GameObject::DestroyImmediate(Handle<Component>(b.target->GetComponent<Image>()));
  Text& label = b.target->AddComponent<Text>();
  label.SetText("ab");
  b.RectOf(b.target).SetPivot(Vector2{0.f, 0.5f});
  b.target->AddComponent<ContentSizeFitter>().SetHorizontalFit(FitMode::PreferredSize);
}

TEST(CanvasNodes, RaycastsOfOneFrameSeeEveryChangeInBetween) {
  const StaleCase cases[] = {
      {"position", NoSetup, [](Board& b) { b.target->SetLocalPosition({0, 200, 0}); }, {40, 0}, {"Back", "Target"}, {"Back"}},
      {"anchored position", NoSetup, [](Board& b) { b.RectOf(b.target).SetAnchoredPosition({0, -200}); }, {40, 0},
       {"Back", "Target"}, {"Back"}},
      {"size delta", NoSetup, [](Board& b) { b.RectOf(b.target).SetSizeDelta({20, 20}); }, {40, 0}, {"Back", "Target"}, {"Back"}},
      {"scale", NoSetup, [](Board& b) { b.target->SetLocalScale({0.5f, 1, 1}); }, {40, 0}, {"Back", "Target"}, {"Back"}},
      {"rotation", NoSetup, [](Board& b) { b.target->SetLocalRotation(90.f); }, {40, 0}, {"Back", "Target"}, {"Back"}},
      {"parent moved", NoSetup, [](Board& b) { b.panel->SetLocalPosition({0, 300, 0}); }, {40, 0}, {"Back", "Target"}, {"Back"}},
      {"anchors of the parent", NoSetup,
       [](Board& b) {
         // Target's centre follows the panel's new rectangle (a quarter of the root).
         b.RectOf(b.panel).SetAnchorMin({0.5f, 0.5f});
         b.RectOf(b.panel).SetAnchorMax({1.f, 1.f});
       },
       {40, 0}, {"Back", "Target"}, {"Back"}},
      {"deactivated", NoSetup, [](Board& b) { b.panel->SetActive(false); }, {40, 0}, {"Back", "Target"}, {"Back"}},
      {"reparented above", NoSetup, [](Board& b) { b.target->SetParent(b.other, true); }, {40, 0}, {"Back", "Target"},
       {"Target", "Back"}},
      {"reordered", NoSetup, [](Board& b) { b.panel->SetAsLastSibling(); }, {40, 0}, {"Back", "Target"}, {"Target", "Back"}},
      {"graphic disabled", NoSetup, [](Board& b) { b.target->GetComponent<Image>()->SetEnabled(false); }, {40, 0},
       {"Back", "Target"}, {"Back"}},
      {"graphic added", NoSetup, [](Board& b) { b.panel->AddComponent<Image>(); }, {150, 150}, {"Back"}, {"Back", "Panel"}},
      {"graphic destroyed", NoSetup,
       [](Board& b) { GameObject::DestroyImmediate(Handle<Component>(b.target->GetComponent<Image>())); }, {40, 0},
       {"Back", "Target"}, {"Back"}},
      {"object destroyed", NoSetup, [](Board& b) { GameObject::DestroyImmediate(b.target->Self()); }, {40, 0},
       {"Back", "Target"}, {"Back"}},
      {"not a raycast target", NoSetup, [](Board& b) { b.target->GetComponent<Image>()->SetRaycastTarget(false); }, {40, 0},
       {"Back", "Target"}, {"Back"}},
      {"group lets hits pass", NoSetup, [](Board& b) { b.panel->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       {40, 0}, {"Back", "Target"}, {"Back"}},
      {"layout sibling grows", RowSetup, [](Board& b) { b.RectOf(b.panel->GetChild(0)).SetSizeDelta({250, 20}); }, {-60, 0},
       {"Back", "Target"}, {"Back"}},
      {"fitted label's text", LabelSetup, [](Board& b) { b.target->GetComponent<Text>()->SetText("abababababababab"); },
       {120, 0}, {"Back"}, {"Back", "Target"}},
  };
  for (const StaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    c.setup(board);
    board.Frame();
    EXPECT_EQ(HitsAtScreen(UIScene::Screen(c.probe)), c.before);
    c.edit(board);
    EXPECT_EQ(HitsAtScreen(UIScene::Screen(c.probe)), c.after);
  }
}

TEST(CanvasNodes, RaycastsSeeTheScreenResized) {
  Board board;
  board.Frame();
  // A screen point above Back on the tall screen is Other's centre on one of half the size.
  const Vector2 probe{420.f, 480.f};
  EXPECT_EQ(HitsAtScreen(probe), Names{});
  UIScreen::SetSize({540.f, 960.f});
  EXPECT_EQ(HitsAtScreen(probe), (Names{"Other", "Back"}));
}

TEST(CanvasNodes, WalksOnlyWhatChangedAndNothingOnceSettled) {
  Board board;
  board.Frame();
  board.Frame();  // the first frame's own writes leave the canvas due for one more walk
  std::uint64_t objects = CanvasObjectWalkCount();
  auto walkedSince = [&objects] {
    const std::uint64_t now = CanvasObjectWalkCount();
    const std::uint64_t walked = now - objects;
    objects = now;
    return walked;
  };
  const std::uint64_t fullWalks = CanvasWalkCount();

  // The frame's layout left the raycasts nothing to walk, nor does a second frame.
  HitsAtScreen(UIScene::Screen({40, 0}));
  board.Frame();
  HitsAtScreen(UIScene::Screen({40, 0}));
  EXPECT_EQ(walkedSince(), 0u);

  // A moved leaf: the root, the panel and the leaf; Back and Other are kept.
  board.target->SetLocalPosition({10, 0, 0});
  HitsAtScreen(UIScene::Screen({40, 0}));
  EXPECT_EQ(walkedSince(), 3u);
  board.Frame();
  EXPECT_EQ(walkedSince(), 0u);

  // A moved parent takes its children along; its siblings stay kept.
  board.panel->SetLocalPosition({0, 10, 0});
  board.Frame();
  EXPECT_EQ(walkedSince(), 3u);
  EXPECT_EQ(CanvasWalkCount(), fullWalks);
}

// Two copies of one random tree on two canvases: one refreshed (walking only what changed), one
// walked in full after every few edits; after each step every object must sit and clip alike.
struct Forest {
  UIScene scene;
  Canvas* refreshed = scene.canvas;
  Canvas* full = &scene.AddCanvas("FullCanvas", scene.camera, 1);
  std::vector<GameObject*> a, b;  // the same object of either tree at the same index

  void Build(std::mt19937& random) {
    a.push_back(&refreshed->GetGameObject());
    b.push_back(&full->GetGameObject());
    for (int i = 0; i < 40; ++i) {
      const std::size_t parent = random() % a.size();
      const int kind = static_cast<int>(random() % 8);
      const Vector2 center{static_cast<float>(random() % 400) - 200.f, static_cast<float>(random() % 400) - 200.f};
      const Vector2 size{static_cast<float>(20 + random() % 300), static_cast<float>(20 + random() % 300)};
      for (auto* tree : {&a, &b}) {
        GameObject& object = GameObject::Create("N" + std::to_string(i), (*tree)[parent]);
        if (kind != 0) UIScene::Place(object, center, size);  // kind 0: a layer without a rectangle
        if (kind == 1 || kind == 2) object.AddComponent<Image>();
        if (kind == 3) {
          object.AddComponent<VerticalLayoutGroup>().SetSpacing(5.f);
          object.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
        }
        if (kind == 4) {
          object.AddComponent<Text>().SetText("label " + std::to_string(i));
          object.AddComponent<ContentSizeFitter>().SetHorizontalFit(FitMode::PreferredSize);
        }
        if (kind == 5) object.AddComponent<RectMask>();
        if (kind == 6) object.AddComponent<CanvasGroup>();
        tree->push_back(&object);
      }
    }
  }

  static bool IsAbove(const GameObject& maybeAncestor, const GameObject* object) {
    for (; object != nullptr; object = object->Parent()) {
      if (object == &maybeAncestor) return true;
    }
    return false;
  }

  // One random edit, made the same way to both trees.
  void Edit(std::mt19937& random) {
    const std::size_t i = 1 + random() % (a.size() - 1);
    const int what = static_cast<int>(random() % 12);
    const float x = static_cast<float>(random() % 300) - 150.f, y = static_cast<float>(random() % 300) - 150.f;
    const std::size_t j = random() % a.size();
    const bool stays = random() % 2 == 0;
    for (auto* tree : {&a, &b}) {
      GameObject& object = *(*tree)[i];
      RectTransform* rect = object.GetComponent<RectTransform>();
      switch (what) {
        case 0: object.SetLocalPosition({x, y, 0}); break;
        case 1: if (rect != nullptr) rect->SetAnchoredPosition({x, y}); break;
        case 2: if (rect != nullptr) rect->SetSizeDelta({std::abs(x) + 10.f, std::abs(y) + 10.f}); break;
        case 3: object.SetLocalScale({0.5f + std::abs(x) / 150.f, 1.f, 1.f}); break;
        case 4: object.SetLocalRotation(x); break;
        case 5: object.SetActive(!object.ActiveSelf()); break;
        case 6: object.SetAsFirstSibling(); break;
        case 7:
          if (!IsAbove(object, (*tree)[j])) object.SetParent((*tree)[j], stays);
          break;
        case 8:
          if (auto* text = object.GetComponent<Text>()) text->SetText(std::string(1 + static_cast<std::size_t>(std::abs(x)) / 10, 'w'));
          break;
        case 9:
          if (rect != nullptr) {
            rect->SetAnchorMin({0.f, std::abs(y) / 300.f});
            rect->SetAnchorMax({std::abs(x) / 150.f, 1.f});
          }
          break;
        case 10:
          if (auto* group = object.GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(!group->BlocksRaycasts());
          break;
        default:
          if (auto* image = object.GetComponent<Image>()) {
            GameObject::DestroyImmediate(Handle<Component>(image));
          } else if (object.GetComponent<Text>() == nullptr) {
            object.AddComponent<Image>();
          }
          break;
      }
    }
  }
};

std::string Describe(const UINode& n) {
  std::string s = n.object->Name();
  s += " rect " + std::to_string(n.localRect.x) + "," + std::to_string(n.localRect.y) + " " + std::to_string(n.localRect.width) +
       "x" + std::to_string(n.localRect.height);
  s += " at " + std::to_string(n.toWorld.a) + "," + std::to_string(n.toWorld.b) + "," + std::to_string(n.toWorld.c) + "," +
       std::to_string(n.toWorld.d) + "," + std::to_string(n.toWorld.tx) + "," + std::to_string(n.toWorld.ty);
  s += " group " + std::to_string(n.group.alpha) + (n.group.blocksRaycasts ? " blocks" : " passes");
  if (n.clip) {
    s += " clip " + std::to_string(n.clip->x) + "," + std::to_string(n.clip->y) + " " + std::to_string(n.clip->width) + "x" +
         std::to_string(n.clip->height);
  }
  s += n.graphic != nullptr ? " graphic" : "";
  s += n.mask != nullptr ? " mask" : "";
  s += " order " + std::to_string(n.order);
  return s;
}

TEST(CanvasNodes, RefreshesThatKeepSubtreesLayOutAsFullWalks) {
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    Forest forest;
    forest.Build(random);
    const std::uint64_t partialBefore = CanvasPartialWalkCount();
    std::uint64_t refreshedObjects = 0, fullObjects = 0;
    for (int step = 0; step < 150; ++step) {
      const int edits = static_cast<int>(random() % 3);
      for (int e = 0; e < edits; ++e) forest.Edit(random);
      std::uint64_t count = CanvasObjectWalkCount();
      RefreshCanvas(*forest.refreshed);
      refreshedObjects += CanvasObjectWalkCount() - count;
      count = CanvasObjectWalkCount();
      std::vector<std::string> walked;
      WalkCanvas(*forest.full, [&walked](const UINode& node) { walked.push_back(Describe(node)); });
      fullObjects += CanvasObjectWalkCount() - count;

      const CanvasNodes& kept = forest.refreshed->Nodes();
      std::vector<std::string> refreshed;
      for (std::size_t i = 0; i < kept.Count(); ++i) refreshed.push_back(Describe(kept.Node(i)));
      // The two roots differ by name only.
      ASSERT_FALSE(walked.empty());
      ASSERT_FALSE(refreshed.empty());
      walked.erase(walked.begin());
      refreshed.erase(refreshed.begin());
      ASSERT_EQ(refreshed, walked) << "step " << step;
      // The hits come from each canvas's list: the refreshed one's must match the full walk's.
      const Vector2 probe{static_cast<float>(340 + random() % 400), static_cast<float>(760 + random() % 400)};
      std::vector<RaycastResult> hitsRefreshed, hitsFull;
      forest.refreshed->GetGameObject().GetComponent<GraphicRaycaster>()->Raycast(probe, hitsRefreshed);
      forest.full->GetGameObject().GetComponent<GraphicRaycaster>()->Raycast(probe, hitsFull);
      ASSERT_EQ(hitsRefreshed.size(), hitsFull.size()) << "step " << step;
      for (std::size_t i = 0; i < hitsFull.size(); ++i) {
        EXPECT_EQ(hitsRefreshed[i].Object()->Name(), hitsFull[i].Object()->Name()) << "step " << step;
      }
      for (std::size_t i = 1; i < forest.a.size(); ++i) {
        ASSERT_EQ(forest.a[i]->LocalPosition(), forest.b[i]->LocalPosition()) << "step " << step << " object " << i;
      }
    }
    // Otherwise the comparison above proves nothing about keeping.
    EXPECT_GT(CanvasPartialWalkCount(), partialBefore);
    EXPECT_LT(refreshedObjects, fullObjects / 2);
  }
}

}  // namespace
}  // namespace Engine
