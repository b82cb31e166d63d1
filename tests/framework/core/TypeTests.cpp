/*
 * Checks the type descriptions, the class registry and the lookup table built on them. A Type
 * supplies names, declared bases and factories, a GameClass adds markers to it, and a TypeTable
 * finds classes by simple name. The small types here differ in namespace, abstractness and
 * constructors so that each rule has an example.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/GameClasses.h"
#include "framework/core/Type.h"

namespace Qorvin::TypeTestNames {

struct Animal {
  virtual ~Animal() = default;
  virtual std::string Sound() const = 0;
};
struct Dog final : Animal {
  std::string Sound() const override { return "woof"; }
};
// Has no default constructor, so it is known as an Animal but no factory can be made for it.
struct NoDefault : Animal {
  explicit NoDefault(int) {}
  std::string Sound() const override { return "?"; }
};
template <typename T>
struct Box {};
struct Marker {};
struct OtherMarker {};

}  // namespace Qorvin::TypeTestNames

struct GlobalThing {};

namespace {

using namespace Qorvin;
using namespace Qorvin::TypeTestNames;

TEST(TypeTest, NamesAreDottedFullNamesAndSimpleNames) {
  struct Case {
    // Held by reference, since a type's description is a single shared object and tests compare
    // its address.
    const Type& type;
    std::string fullName;
    std::string name;
  };
  const Case cases[] = {
      {Type::Of<Dog>(), "Qorvin.TypeTestNames.Dog", "Dog"},
      {Type::Of<GlobalThing>(), "GlobalThing", "GlobalThing"},
      {Type::Of<Box<Dog>>(), "Qorvin.TypeTestNames.Box<Qorvin.TypeTestNames.Dog>", "Box<Qorvin.TypeTestNames.Dog>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.type.FullName(), c.fullName);
    EXPECT_EQ(c.type.Name(), c.name);
  }
}

TEST(TypeTest, TemplateAndRunTimeFormsAreTheSameValue) {
  const Dog dog;
  const Animal& animal = dog;
  // typeid on a reference to a polymorphic class gives the run-time class, so this is Dog although
  // the variable is an Animal.
  EXPECT_EQ(&Type::Of(typeid(animal)), &Type::Of<Dog>());
  EXPECT_EQ(Type::Of(typeid(animal)), Type::Of<Dog>());
  EXPECT_FALSE(Type::Of<Animal>() == Type::Of<Dog>());
  EXPECT_TRUE(Type::Of<Animal>().IsAbstract());
  EXPECT_FALSE(Type::Of<Dog>().IsAbstract());
}

TEST(TypeTest, DeclaredBasesGiveIsAAndFactories) {
  // The base is named explicitly, and that is what makes IsA and CreateAs work for Animal. A type
  // always counts as itself.
  const Type& dog = Type::Of<Dog, Animal>();
  EXPECT_TRUE(dog.IsA<Animal>());
  EXPECT_TRUE(dog.IsA<Dog>());
  const auto made = dog.CreateAs<Animal>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Sound(), "woof");
  // Not declared as a base: no factory, no relation.
  EXPECT_EQ(Type::Of<GlobalThing>().CreateAs<Animal>(), nullptr);
  EXPECT_FALSE(Type::Of<GlobalThing>().IsA<Animal>());
  // Known as an Animal, but it cannot be built without arguments.
  const Type& noDefault = Type::Of<NoDefault, Animal>();
  EXPECT_TRUE(noDefault.IsA<Animal>());
  EXPECT_EQ(noDefault.CreateAs<Animal>(), nullptr);
}

TEST(GameClassesTest, RegistrationIsOnceAndKeepsOwnMarkers) {
  // The registry is shared by the whole process and may already hold classes, so the test compares
  // with a starting count.
  const std::size_t before = GameClasses::Count();
  GameClass& first = GameClasses::Register<Dog, Animal>().Mark<Marker>();
  // Registering again, this time without the base, returns the existing entry with its marker and
  // adds nothing.
  GameClass& again = GameClasses::Register<Dog>();
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(GameClasses::Count(), before + 1);
  EXPECT_TRUE(again.HasMarker<Marker>());
  EXPECT_FALSE(again.HasMarker<OtherMarker>());
  const auto all = GameClasses::All();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), &first);
}

TEST(TypeTableTest, FirstClassOfASimpleNameWinsAndOrderIsKept) {
  // The local struct hides the other Dog inside this test, which is why that one is written with
  // its namespace below.
  struct Dog {};  // same simple name as Qorvin.TypeTestNames.Dog, other namespace
  const GameClass named(Type::Of<TypeTestNames::Dog>());
  const GameClass local(Type::Of<Dog>());
  const GameClass other(Type::Of<GlobalThing>());
  ASSERT_EQ(named.Name(), local.Name());

  TypeTable table;
  EXPECT_TRUE(table.Add(named));
  EXPECT_TRUE(table.Add(other));
  // The simple name "Dog" is taken, so Add returns false, the count stays at two and Find keeps
  // returning the first class.
  EXPECT_FALSE(table.Add(local));
  EXPECT_EQ(table.Count(), 2u);
  EXPECT_EQ(table.Find("Dog"), &named);
  EXPECT_EQ(table.Find("GlobalThing"), &other);
  EXPECT_EQ(table.Find("Cat"), nullptr);
  std::vector<const GameClass*> order(table.begin(), table.end());
  EXPECT_EQ(order, (std::vector<const GameClass*>{&named, &other}));
}

}  // namespace
