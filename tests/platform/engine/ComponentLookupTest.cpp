// Component lookup by type id: base classes, interfaces that sit at an offset inside the
// component, components attached without their static type, and answers that must not leak
// from one concrete type to another through the cast cache.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

// Abstract middle layer: no component has exactly this type, so a lookup for it can only succeed
// through a derived class.
class Shape : public Component {
 public:
  virtual int Corners() const = 0;
};
class Square final : public Shape {
 public:
  int Corners() const override { return 4; }
};
// Left open for RightTriangle, which puts a concrete class both at the end and in the middle of a
// chain.
class Triangle : public Shape {
 public:
  int Corners() const override { return 3; }
};
class RightTriangle final : public Triangle {};
// Shares only Component with the shapes, which makes it the case where a Shape lookup has to say
// no.
class Plain final : public Component {};

// An interface that is a second base: its part does not start where the Component part does.
class Labelled {
 public:
  virtual ~Labelled() = default;
  virtual int Label() const = 0;
};
// Converting a Badge pointer to Labelled moves the address. A lookup that handed back the
// Component address unchanged would call through the wrong part of the object.
class Badge final : public Component, public Labelled {
 public:
  explicit Badge(int label = 0) : _label(label) {}
  int Label() const override { return _label; }

 private:
  int _label;
};

class ComponentLookupTest : public ::testing::Test {
 protected:
  // Built anew for each test and gone after it, so no objects carry over from one test to the
  // next.
  World world;
};

// When several components match, the one added first wins: a Shape lookup gives the RightTriangle
// and not the Square, and a Component lookup gives the Plain.
TEST_F(ComponentLookupTest, FindsExactBaseAndDerivedTypesInComponentOrder) {
  GameObject& object = GameObject::Create("o");
  Plain& plain = object.AddComponent<Plain>();
  RightTriangle& right = object.AddComponent<RightTriangle>();
  Square& square = object.AddComponent<Square>();

  EXPECT_EQ(object.GetComponent<Plain>(), &plain);
  EXPECT_EQ(object.GetComponent<Shape>(), &right);
  EXPECT_EQ(object.GetComponent<Triangle>(), &right);
  EXPECT_EQ(object.GetComponent<RightTriangle>(), &right);
  EXPECT_EQ(object.GetComponent<Square>(), &square);
  EXPECT_EQ(object.GetComponent<Component>(), &plain);
  EXPECT_EQ(object.GetComponent<Badge>(), nullptr);
  EXPECT_EQ(object.GetComponents<Shape>(), (std::vector<Shape*>{&right, &square}));
  // A const query finds the same components as a plain one and only changes the pointer type.
  EXPECT_EQ(object.GetComponents<const Triangle>(), (std::vector<const Triangle*>{&right}));
}

// Three objects with different concrete types get the same questions. A cache keyed by the wanted
// type alone would repeat the "no" found for Plain when Square is asked next.
TEST_F(ComponentLookupTest, AnswersForOneConcreteTypeDoNotCarryOverToAnother) {
  GameObject& first = GameObject::Create("first");
  first.AddComponent<Plain>();
  GameObject& second = GameObject::Create("second");
  Square& square = second.AddComponent<Square>();
  GameObject& third = GameObject::Create("third");
  Triangle& triangle = third.AddComponent<Triangle>();

  // Each question asked twice: once worked out, once read back from the cache.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(first.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(second.GetComponent<Shape>(), &square);
    EXPECT_EQ(second.GetComponent<Triangle>(), nullptr);
    EXPECT_EQ(third.GetComponent<Triangle>(), &triangle);
    EXPECT_EQ(third.GetComponent<Square>(), nullptr);
    // The match works only upwards: a RightTriangle is a Triangle, but a plain Triangle is no
    // RightTriangle.
    EXPECT_EQ(third.GetComponent<RightTriangle>(), nullptr);
  }
}

TEST_F(ComponentLookupTest, InterfaceAtAnOffsetComesBackAsTheRightPart) {
  GameObject& object = GameObject::Create("o");
  // Stands ahead of the badge, so the search has to pass a component without the interface first.
  object.AddComponent<Square>();
  Badge& badge = object.AddComponent<Badge>(41);
  GameObject& other = GameObject::Create("other");
  Badge& otherBadge = other.AddComponent<Badge>(7);

  for (int round = 0; round < 2; ++round) {
    Labelled* label = object.GetComponent<Labelled>();
    // The comparison is between addresses of the Labelled part. It is an ASSERT because the
    // pointer is used on the next line.
    ASSERT_EQ(label, static_cast<Labelled*>(&badge));
    EXPECT_EQ(label->Label(), 41);
    // Same concrete type, different object: what is remembered for Badge must be how to reach the
    // part, not the pointer found for the first badge.
    EXPECT_EQ(other.GetComponent<Labelled>()->Label(), 7);
    EXPECT_EQ(ComponentCast<Labelled>(&otherBadge), static_cast<Labelled*>(&otherBadge));
  }
  EXPECT_EQ(ComponentCast<Labelled>(object.GetComponent<Square>()), nullptr);
  // Null in gives null out, so a failed lookup can be passed on without a check.
  EXPECT_EQ(ComponentCast<Labelled>(nullptr), nullptr);
}

TEST_F(ComponentLookupTest, ComponentsBuiltOutsideTheTypedPathsAreFoundByTheirOwnType) {
  GameObject& object = GameObject::Create("o");
  // Attached through its base pointer: the type is learnt when it is attached.
  Component& attached = object.AddComponent(std::unique_ptr<Component>(std::make_unique<Triangle>()));
  // Zero is the id of a component that has not been attached, as the loose Square below shows.
  EXPECT_NE(attached.TypeId(), 0u);
  EXPECT_EQ(attached.TypeId(), ComponentTypeIdOf<Triangle>());
  EXPECT_EQ(object.GetComponent<Triangle>(), &attached);
  EXPECT_EQ(object.GetComponent<Shape>(), &attached);

  auto& registry = ComponentRegistry::Global();
  registry.Register<Square>("LookupTestSquare");
  // The factory hands out a component without its static type, yet its id must equal that of a
  // Square added directly.
  Component& made = object.AddComponent(registry.Find("LookupTestSquare")->create());
  // The registry is global and outlives this test, so the name is taken out again. The component
  // already made is not affected.
  registry.Remove("LookupTestSquare");
  EXPECT_EQ(made.TypeId(), ComponentTypeIdOf<Square>());
  EXPECT_EQ(object.GetComponent<Square>(), &made);

  // Not attached yet: still answered correctly.
  Square loose;
  // With no id stored yet, the casts have to get the type another way, for the yes as well as for
  // the no.
  EXPECT_EQ(loose.TypeId(), 0u);
  EXPECT_EQ(ComponentCast<Shape>(&loose), &loose);
  EXPECT_EQ(ComponentCast<Triangle>(&loose), nullptr);
}

TEST_F(ComponentLookupTest, LookupsSkipComponentsBeingDestroyedAndSearchChildrenAndParents) {
  GameObject& parent = GameObject::Create("parent");
  Square& outer = parent.AddComponent<Square>();
  GameObject& child = GameObject::Create("child", &parent);
  Triangle& inner = child.AddComponent<Triangle>();
  Square& doomed = child.AddComponent<Square>();

  // The search upwards begins at the object itself, so the child's own Square hides the parent's.
  EXPECT_EQ(child.GetComponentInParent<Square>(), &doomed);
  GameObject::DestroyImmediate(doomed.Self());
  EXPECT_EQ(child.GetComponent<Square>(), nullptr);
  // With the nearer Square gone, the same call goes on to the parent.
  EXPECT_EQ(child.GetComponentInParent<Square>(), &outer);
  // The object's own components come before those of its children, and the destroyed Square is
  // left out.
  EXPECT_EQ(parent.GetComponentsInChildren<Shape>(), (std::vector<Shape*>{&outer, &inner}));
  EXPECT_EQ(parent.GetComponentInChildren<Triangle>(), &inner);
}

// Follows one object through adding, immediate destruction and deferred destruction. Each step can
// turn an earlier answer stale, including a remembered "none".
TEST_F(ComponentLookupTest, RememberedAnswersFollowComponentsJoiningAndLeaving) {
  GameObject& object = GameObject::Create("o");
  EXPECT_EQ(object.GetComponent<Shape>(), nullptr);  // a remembered "none"
  Triangle& first = object.AddComponent<Triangle>();
  EXPECT_EQ(object.GetComponent<Shape>(), &first);
  EXPECT_EQ(object.GetComponent<const Shape>(), &first);
  Square& second = object.AddComponent<Square>();
  // A later match does not displace the first one.
  EXPECT_EQ(object.GetComponent<Shape>(), &first);

  GameObject::DestroyImmediate(first.Self());
  // The remembered pointer now names a destroyed component; the lookup must move on to the next
  // match.
  EXPECT_EQ(object.GetComponent<Shape>(), &second);
  EXPECT_EQ(object.GetComponent<Triangle>(), nullptr);

  // A deferred destroy: still there for the rest of the frame, gone after it.
  GameObject::Destroy(second.Self());
  EXPECT_EQ(object.GetComponent<Square>(), &second);
  world.RunFrame(0.02f);
  EXPECT_EQ(object.GetComponent<Square>(), nullptr);
  EXPECT_EQ(object.GetComponent<Shape>(), nullptr);

  // More types than remembered slots: every answer stays right.
  Plain& plain = object.AddComponent<Plain>();
  Badge& badge = object.AddComponent<Badge>(3);
  RightTriangle& right = object.AddComponent<RightTriangle>();
  // Eight different types are asked for in each round, so later rounds ask again for answers that
  // may have been pushed out.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(object.GetComponent<Plain>(), &plain);
    EXPECT_EQ(object.GetComponent<Badge>(), &badge);
    EXPECT_EQ(object.GetComponent<Labelled>(), static_cast<Labelled*>(&badge));
    EXPECT_EQ(object.GetComponent<RightTriangle>(), &right);
    EXPECT_EQ(object.GetComponent<Triangle>(), &right);
    EXPECT_EQ(object.GetComponent<Shape>(), &right);
    // The object did hold a Square earlier; that answer must not come back.
    EXPECT_EQ(object.GetComponent<Square>(), nullptr);
    EXPECT_EQ(object.GetComponent<Component>(), &plain);
  }
}

// A component that adds a sibling while it wakes: the lookup made before sees the newcomer after.
class Spawner final : public Component {
 protected:
  // The first lookup finds nothing and may be remembered as such. Adding the Square has to drop
  // that memory at once, while Awake is still running, or the second lookup would return null too.
  void Awake() override {
    before = GetComponent<Square>();
    GetGameObject().AddComponent<Square>();
    after = GetComponent<Square>();
  }

 public:
  Square* before = nullptr;
  Square* after = nullptr;
};

TEST_F(ComponentLookupTest, AComponentAddedFromACallbackIsSeenAtOnce) {
  GameObject& object = GameObject::Create("o");
  // The object is active, so Awake has already run when AddComponent returns and both fields can
  // be read.
  Spawner& spawner = object.AddComponent<Spawner>();
  EXPECT_EQ(spawner.before, nullptr);
  ASSERT_NE(spawner.after, nullptr);
  EXPECT_EQ(object.GetComponent<Square>(), spawner.after);
}

// A handle cast looks at the type of the target, not at the type of the handle: a
// Handle<Component> to a RightTriangle casts to Triangle and Shape, but gives an empty handle for
// Square.
TEST_F(ComponentLookupTest, HandleCastsOfComponentsFollowTheTypeAndTheTargetsLife) {
  GameObject& object = GameObject::Create("o");
  RightTriangle& right = object.AddComponent<RightTriangle>();
  const Handle<Component> base = right.Self();
  EXPECT_EQ(HandleCast<Triangle>(base).Get(), &right);
  EXPECT_EQ(HandleCast<Shape>(HandleCast<Triangle>(base)).Get(), &right);
  EXPECT_EQ(HandleCast<Square>(base).Get(), nullptr);
  const Handle<GameObject> owner = object.Self();
  EXPECT_EQ(HandleCast<GameObject>(owner).Get(), &object);
  GameObject::DestroyImmediate(right.Self());
  // Casting after the target's death gives an empty result instead of a pointer to it.
  EXPECT_EQ(HandleCast<Triangle>(base).Get(), nullptr);
}

TEST(ComponentTypeIdTest, IdsAreStablePerTypeAndDistinctBetweenTypes) {
  EXPECT_EQ(ComponentTypeIdOf<Square>(), ComponentTypeIdOf<Square>());
  EXPECT_NE(ComponentTypeIdOf<Square>(), ComponentTypeIdOf<Triangle>());
  EXPECT_NE(ComponentTypeIdOf<Labelled>(), ComponentTypeIdOf<Shape>());
  // Zero is kept for components without an id, so no type may have it.
  EXPECT_NE(ComponentTypeIdOf<Component>(), 0u);
}

}  // namespace
}  // namespace Engine
