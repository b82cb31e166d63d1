// Object and component memory by size class: a destroyed object's block goes to the next object
// of its size, handles to the destroyed one stay empty, and the address sanitizer still reports
// a use of the destroyed one while its block waits.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectMemory.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/World.h"

#if defined(__SANITIZE_ADDRESS__)
#define NOTESWIPE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NOTESWIPE_TEST_ASAN 1
#endif
#endif

namespace Engine {
namespace {

class MemoryProbe : public Component {
 public:
  int value = 0;
};

// Far larger than MemoryProbe: another size class.
class LargeProbe : public Component {
 public:
  std::array<int, 200> values{};
};

const TemplateData& ProbeTemplate() {
  static const TemplateData data = [] {
    ComponentRegistry::Global().Register<MemoryProbe>("ObjectMemoryProbe").Field("value", &MemoryProbe::value);
    std::string error;
    auto parsed = TemplateData::Parse(
        R"({"root": {"name": "Copy", "components": [{"type": "ObjectMemoryProbe", "fields": {"value": 7}}],
             "children": [{"name": "Child"}]}})",
        error);
    if (!parsed) throw std::runtime_error(error);
    return *parsed;
  }();
  return data;
}

TEST(EngineObjectMemoryTest, ADestroyedThingLendsItsBlockToTheNextOfItsSize) {
  World world;
  GameObject& host = GameObject::Create("host");
  struct Case {
    const char* what;
    std::size_t size;  // of the block, so a plain allocation of that size can try to take it
    std::function<WorldObject*()> make;
    std::function<void(WorldObject*)> destroy;
  };
  const auto destroyObject = [](WorldObject* o) { GameObject::DestroyImmediate(Handle<GameObject>(static_cast<GameObject*>(o))); };
  const std::vector<Case> cases = {
      {"object", sizeof(GameObject), [] { return &GameObject::Create("made"); }, destroyObject},
      {"component", sizeof(MemoryProbe), [&host]() -> WorldObject* { return &host.AddComponent<MemoryProbe>(); },
       [](WorldObject* c) { GameObject::DestroyImmediate(Handle<Component>(static_cast<Component*>(c))); }},
      {"template copy", sizeof(GameObject), [] { return GameObject::Instantiate(ProbeTemplate()); }, destroyObject},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorldObject* first = c.make();
    ASSERT_NE(first, nullptr);
    const void* block = first;
    c.destroy(first);
    // The heap's own cache would hand a just-freed block to this; the kept block is not the heap's.
    void* plain = ::operator new(c.size);
    WorldObject* second = c.make();
    EXPECT_EQ(static_cast<const void*>(second), block);
    EXPECT_NE(plain, block);
    ::operator delete(plain);
    c.destroy(second);
  }
}

TEST(EngineObjectMemoryTest, ACopyMadeInAReusedBlockIsBuiltAfresh) {
  World world;
  GameObject* first = GameObject::Instantiate(ProbeTemplate());
  ASSERT_NE(first, nullptr);
  first->GetComponent<MemoryProbe>()->value = 99;
  first->SetName("renamed");
  GameObject::DestroyImmediate(first->Self());
  GameObject* second = GameObject::Instantiate(ProbeTemplate());
  ASSERT_EQ(second, first);  // the same block, so old state would show through
  EXPECT_EQ(second->Name(), "Copy");
  EXPECT_EQ(second->GetComponent<MemoryProbe>()->value, 7);
  EXPECT_EQ(second->ChildCount(), 1u);
  EXPECT_TRUE(second->ActiveInHierarchy());
}

TEST(EngineObjectMemoryTest, HandlesToADestroyedObjectStayEmptyWhenItsBlockIsReused) {
  World world;
  GameObject* first = GameObject::Instantiate(ProbeTemplate());
  ASSERT_NE(first, nullptr);
  const Handle<GameObject> oldObject = first->Self();
  const Handle<MemoryProbe> oldProbe(first->GetComponent<MemoryProbe>());
  const Handle<GameObject> oldChild(first->GetChild(0));
  const MemoryProbe* oldProbeAddress = oldProbe.Get();
  GameObject::DestroyImmediate(oldObject);

  GameObject* second = GameObject::Instantiate(ProbeTemplate());
  ASSERT_EQ(second, first);
  ASSERT_EQ(second->GetComponent<MemoryProbe>(), oldProbeAddress);
  EXPECT_EQ(oldObject.Get(), nullptr);
  EXPECT_EQ(oldProbe.Get(), nullptr);
  EXPECT_EQ(oldChild.Get(), nullptr);
  EXPECT_FALSE(oldObject == second->Self());
  EXPECT_EQ(Handle<GameObject>(second).Get(), second);
}

TEST(EngineObjectMemoryTest, BlocksAreKeptBySize) {
  World world;
  GameObject& host = GameObject::Create("host");
  MemoryProbe& small = host.AddComponent<MemoryProbe>();
  const void* smallBlock = &small;
  GameObject::DestroyImmediate(small.Self());
  LargeProbe& large = host.AddComponent<LargeProbe>();
  EXPECT_NE(static_cast<const void*>(&large), smallBlock);
  large.values.fill(3);  // the whole object is usable (the sanitizer build checks the bounds)
  EXPECT_EQ(large.values.back(), 3);
  EXPECT_EQ(static_cast<const void*>(&host.AddComponent<MemoryProbe>()), smallBlock);
}

TEST(EngineObjectMemoryTest, BlocksOfEverySizeAreUsableAndComeBackForTheSameSize) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17}, std::size_t{500},
                                 Detail::ObjectBlockLimit, Detail::ObjectBlockLimit + 1, std::size_t{5000}}) {
    SCOPED_TRACE(size);
    void* block = Detail::TakeObjectBlock(size);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xab, size);
    Detail::GiveObjectBlock(block, size);
    void* again = Detail::TakeObjectBlock(size);
    if (size <= Detail::ObjectBlockLimit) {
      EXPECT_EQ(again, block);
    }
    std::memset(again, 0xcd, size);
    Detail::GiveObjectBlock(again, size);
  }
  Detail::GiveObjectBlock(nullptr, 16);
}

TEST(EngineObjectMemoryTest, EngineListsReuseTheStorageOfListsFreedBefore) {
  const int* freed = nullptr;
  {
    Detail::ObjectVector<int> list;
    list.reserve(24);
    freed = list.data();
  }
  void* plain = ::operator new(24 * sizeof(int));
  Detail::ObjectVector<int> again;
  again.reserve(24);
  EXPECT_NE(plain, static_cast<const void*>(freed));
  ::operator delete(plain);
  EXPECT_EQ(again.data(), freed);
  // Above the largest class a list still works, from the heap.
  Detail::ObjectVector<int> big(Detail::ObjectBlockLimit, 5);
  EXPECT_EQ(big.back(), 5);
}

#if defined(NOTESWIPE_TEST_ASAN)
TEST(EngineObjectMemoryDeathTest, UsingADestroyedObjectWhileItsBlockWaitsIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        World world;
        GameObject& doomed = GameObject::Create("doomed");
        // A field's address kept past the destruction, read as a stale pointer would be.
        const int* stale = &doomed.AddComponent<MemoryProbe>().value;
        GameObject::DestroyImmediate(doomed.Self());
        volatile int read = *stale;
        (void)read;
      },
      "use-after-poison");
}
#endif

}  // namespace
}  // namespace Engine
