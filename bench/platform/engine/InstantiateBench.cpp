// Cost of copying a template (10 objects, each with a component whose fields are set from JSON,
// one internal reference each), against building the same tree by code with the same values.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

// Carries one number, one vector and one object reference, so a copy has to set three kinds of
// field.
class Mover final : public Engine::Component {
 public:
  float speed = 0.0f;
  Engine::Vector2 offset;
  Engine::Handle<Engine::GameObject> target;
};

constexpr int TreeSize = 10;

// Writes a root with nine direct children, c1 to c9, for a TreeSize of 10. BM_BaselineBuildByCode
// sets the same names and speeds by hand, so the two must change together.
std::shared_ptr<const Engine::TemplateAsset> MakeTemplate() {
  std::string children;
  for (int i = 1; i < TreeSize; ++i) {
    if (!children.empty()) children += ",";
    children += R"({"name": "c)" + std::to_string(i) +
                R"(", "components": [{"type": "Mover", "fields": {"speed": 2.5, "offset": [1, 2], "target": {"ref": ""}}}]})";
  }
  const std::string json = R"({"root": {"name": "root", "components": [{"type": "Mover", "fields": {"speed": 1,
      "offset": [0, 0], "target": {"ref": "c1"}}}], "children": [)" + children + "]}}";
  std::string error;
  return Engine::TemplateAsset::Parse("Tree", json, error);
}

void BM_BaselineBuildByCode(benchmark::State& state) {
  Engine::World world;
  for (auto _ : state) {
    Engine::GameObject& root = Engine::GameObject::Create("root");
    Mover& rootMover = root.AddComponent<Mover>();
    rootMover.speed = 1.0f;
    for (int i = 1; i < TreeSize; ++i) {
      Engine::GameObject& child = Engine::GameObject::Create("c" + std::to_string(i), &root);
      Mover& m = child.AddComponent<Mover>();
      m.speed = 2.5f;
      m.offset = {1, 2};
      m.target = &root;
    }
    // Only possible once the children exist; child 0 is c1, the object the template's root names
    // as its target.
    rootMover.target = root.GetChild(0);
    // Destroying inside the loop keeps trees from piling up in the world, and its time is counted
    // in both benchmarks.
    Engine::GameObject::DestroyImmediate(root.Self());
  }
  state.SetItemsProcessed(state.iterations() * TreeSize);
}
BENCHMARK(BM_BaselineBuildByCode);

void BM_InstantiateTemplate(benchmark::State& state) {
  // The template's JSON names this type and these fields, so they are registered before it is
  // parsed and copied.
  Engine::ComponentRegistry::Global()
      .Register<Mover>("Mover")
      .Field("speed", &Mover::speed)
      .Field("offset", &Mover::offset)
      .Field("target", &Mover::target);
  const auto tree = MakeTemplate();
  Engine::World world;
  for (auto _ : state) {
    Engine::GameObject* root = Engine::GameObject::Instantiate(*tree);
    Engine::GameObject::DestroyImmediate(root->Self());
  }
  state.SetItemsProcessed(state.iterations() * TreeSize);
  // The library may call this function several times while it settles the iteration count;
  // removing the type lets the next call register it afresh.
  Engine::ComponentRegistry::Global().Remove("Mover");
}
BENCHMARK(BM_InstantiateTemplate);

}  // namespace
