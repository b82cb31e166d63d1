// The scene and template reader on any text: it is read or refused with an error text, never a
// throw. What reads is also built in a fresh world, as a scene and as a template copy, with a
// few registered component types whose fields cover every value kind and one template and one
// texture to refer to: bad values, references and paths are logged and skipped, and a frame
// runs over what was built.
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

class Sample : public Engine::Component {
 public:
  int count = 0;
  float speed = 0.0f;
  bool flag = false;
  std::string text;
  Engine::Color tint;
  Engine::Vector2 offset;
  Engine::Vector3 where;
  Engine::Rect area;
  std::vector<int> numbers;
  Engine::Handle<Engine::GameObject> target;
  Engine::Handle<Sample> peer;
  std::vector<Engine::Handle<Engine::GameObject>> targets;
  std::shared_ptr<const Engine::Texture> picture;
  std::shared_ptr<const Engine::TemplateAsset> copyOf;

 protected:
  // Touches what the fields point at, as real components do when they wake.
  void Awake() override {
    if (Engine::GameObject* object = target.Get()) count += static_cast<int>(object->Name().size());
    if (picture) picture->PixelAt(count, count);
  }
  void Update() override {
    if (Sample* other = peer.Get()) other->count += 1;
  }
};

class Spinner : public Engine::Component {
 public:
  float degreesPerSecond = 0.0f;

 protected:
  void Update() override {
    GetGameObject().SetActive(degreesPerSecond >= 0.0f);
  }
};

// A real template from the game's data, in small.
constexpr std::string_view Template = R"({"name": "Note", "tag": "note", "position": [1, 2],
  "components": [{"type": "Sample", "fields": {"count": 2, "target": {"ref": "Label"}}}],
  "children": [{"name": "Label", "components": [{"type": "Spinner", "fields": {"degreesPerSecond": 90}}]}]})";

std::shared_ptr<Engine::InMemoryAssetProvider> Assets() {
  auto assets = std::make_shared<Engine::InMemoryAssetProvider>();
  std::string error;
  assets->Add("Prefabs/Note", Engine::TemplateAsset::Parse("Note", Template, error));
  assets->Add("Textures/Dot", std::make_shared<const Engine::Texture>("Dot", 2, 1, std::vector<std::uint8_t>(8, 255)));
  return assets;
}

void RegisterTypes() {
  Engine::ComponentRegistry::Global()
      .Register<Sample>("Sample")
      .Field("count", &Sample::count)
      .Field("speed", &Sample::speed)
      .Field("flag", &Sample::flag)
      .Field("text", &Sample::text)
      .Field("tint", &Sample::tint)
      .Field("offset", &Sample::offset)
      .Field("where", &Sample::where)
      .Field("area", &Sample::area)
      .Field("numbers", &Sample::numbers)
      .Field("target", &Sample::target)
      .Field("peer", &Sample::peer)
      .Field("targets", &Sample::targets)
      .Field("picture", &Sample::picture)
      .Field("copyOf", &Sample::copyOf);
  Engine::ComponentRegistry::Global()
      .Register<Spinner>("Spinner")
      .Field("degreesPerSecond", &Spinner::degreesPerSecond);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetStderr(false);
  RegisterTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string sceneError;
  const auto scene = Engine::SceneData::Parse(text, sceneError);
  std::string templateError;
  const auto copy = Engine::TemplateData::Parse(text, templateError);
  if ((!scene && sceneError.empty()) || (!copy && templateError.empty())) std::abort();
  if (scene || copy) {
    Engine::World world;
    world.SetAssetProvider(Assets());
    if (scene) Engine::SceneBuilder(world, "scene", "fuzz").BuildScene(*scene);
    if (copy) Engine::SceneBuilder(world, "template", "fuzz").BuildTemplate(*copy, nullptr);
    world.RunFrame(0.016f);
  }
  Engine::Log::ClearRecent();
  return 0;
}
