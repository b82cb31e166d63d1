// Scenes and templates from JSON: building, references, assets, single-mode loads, errors.
#include <gtest/gtest.h>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSource.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "tests/platform/engine/Recorder.h"

namespace Engine {
namespace {

using Testing::TakeLog;
using Strings = std::vector<std::string>;

// A component with one field of every supported kind.
class Sample : public Component {
 public:
  // The starting count, speed and flag differ from the values the full-document test writes, so a
  // field the builder leaves out fails its comparison there.
  int count = 0;
  float speed = 0.0f;
  bool flag = false;
  std::string text;
  Color tint;
  Vector2 offset;
  Vector3 where;
  std::vector<int> numbers;
  // Handle fields are written in JSON as {"ref": path}. For a GameObject handle the path names the
  // object itself; for a Handle<Sample> it names the object whose Sample component is wanted, and
  // an object without one is an error.
  Handle<GameObject> target;
  Handle<Sample> peer;
  std::vector<Handle<GameObject>> targets;
  std::shared_ptr<const Texture> picture;
  std::shared_ptr<const Material> material;
  // What Awake saw, to prove fields are set before the lifecycle starts.
  bool targetSetAtAwake = false;

 protected:
  // Records whether the target was alive at this very moment. Looking at the handle after the load
  // could not tell a reference resolved before Awake from one filled in later. The log entry lets
  // the template tests see when Awake ran and for how many copies.
  void Awake() override {
    targetSetAtAwake = target.IsAlive();
    Testing::CallLog().push_back(GetGameObject().Name() + ".Awake");
  }
};

// Stands for a component whose factory fails: the constructor throws while the builder is making
// it. The FactoryThrows case expects the component to be skipped with an error and the rest of the
// scene to load.
class Unmakeable : public Component {
 public:
  Unmakeable() { throw std::runtime_error("no resources"); }
};

// A field value nested far deeper than any real data.
const char* DeepFieldsScene() {
  // Static because BadScene keeps a bare const char*, which must stay valid after this function
  // returns. The 5000 opening brackets are matched by 5000 closing ones, so the text is
  // well-formed JSON and can be refused for its depth alone, not for its syntax.
  static const std::string json = R"({"objects": [{"name": "a", "components": [{"type": "Sample", "fields": {"numbers": )" +
                                  std::string(5000, '[') + std::string(5000, ']') + "}}]}]}";
  return json.c_str();
}

// Gives each test a fresh World fed from in-memory scenes and assets. The component registry, the
// call log and the recent-errors list are shared by the whole process, so SetUp empties or fills
// them and TearDown takes the registered types out again. Calls such as GameObject::Create and
// SceneManager::LoadScene name no world; they act on the one held here.
class EngineSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TakeLog();
    // Several tests expect an exact number of recent errors, so errors left by an earlier test
    // must not be counted.
    Log::ClearRecent();
    ComponentRegistry::Global()
        .Register<Sample>("Sample")
        .Field("count", &Sample::count)
        .Field("speed", &Sample::speed)
        .Field("flag", &Sample::flag)
        .Field("text", &Sample::text)
        .Field("tint", &Sample::tint)
        .Field("offset", &Sample::offset)
        .Field("where", &Sample::where)
        .Field("numbers", &Sample::numbers)
        .Field("target", &Sample::target)
        .Field("peer", &Sample::peer)
        .Field("targets", &Sample::targets)
        .Field("picture", &Sample::picture)
        .Field("material", &Sample::material);
    // The registered text, not the C++ class name, is what a scene's "type" must say: "Recorder"
    // in the JSON makes a QuietRecorder.
    ComponentRegistry::Global().Register<Testing::QuietRecorder>("Recorder");
    ComponentRegistry::Global().Register<Unmakeable>("Unmakeable");
    // The fixture and the world share these two objects, so a test can add scenes and assets after
    // setup and the next load finds them.
    scenes = std::make_shared<InMemorySceneSource>();
    world.SetSceneSource(scenes);
    assets = std::make_shared<InMemoryAssetProvider>();
    world.SetAssetProvider(assets);
  }
  void TearDown() override {
    // The registry outlives the fixture, so the names go before the next SetUp registers them
    // again. The world is a member and is destroyed after TearDown, which means its components may
    // still exist once their types are unregistered.
    ComponentRegistry::Global().Remove("Sample");
    ComponentRegistry::Global().Remove("Recorder");
    ComponentRegistry::Global().Remove("Unmakeable");
  }
  // LoadScene only files a request; the load itself happens inside the next RunFrame. Each call
  // therefore costs one frame, which matters to tests that count frames or wait for Start.
  void Load(const std::string& name) {
    SceneManager::LoadScene(name);
    world.RunFrame(0.016f);
  }

  World world;
  std::shared_ptr<InMemorySceneSource> scenes;
  std::shared_ptr<InMemoryAssetProvider> assets;
};

// One document uses each field kind of Sample. Canvas refers to its own child and to Other, which
// comes later in the text, so the objects and components must exist before references are
// resolved, and references must be resolved before Awake runs.
TEST_F(EngineSceneTest, BuildsObjectsComponentsAndEveryFieldKind) {
  assets->Add("Textures/Bg", std::make_shared<Texture>("Bg", 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4}));
  assets->Add("Materials/ImageGrey", std::make_shared<Material>("ImageGrey", MaterialKind::Grey));
  scenes->Add("Main", R"({"objects": [
    {"name": "Canvas", "tag": "UI", "layer": 5, "position": [1, 2], "rotation": 90, "scale": [2, 2],
     "components": [{"type": "Sample", "fields": {
        "count": 3, "speed": 1.5, "flag": true, "text": "你好", "tint": "#FF000080",
        "offset": [1, -1], "where": [1, 2, 3], "numbers": [1, 2, 3],
        "target": {"ref": "Canvas/Panel"}, "peer": {"ref": "Other"},
        "targets": [{"ref": "Canvas"}, {"ref": "Other"}, null],
        "picture": {"asset": "Textures/Bg"}, "material": {"asset": "Materials/ImageGrey"}}}],
     "children": [{"name": "Panel", "active": false}]},
    {"name": "Other", "components": [{"type": "Sample", "enabled": false}]}
  ]})");
  Load("Main");
  EXPECT_EQ(SceneManager::ActiveScene().name, "Main");

  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->Tag(), "UI");
  EXPECT_EQ(canvas->Layer(), 5);
  // Two numbers are enough for a vector: a missing z becomes 0 in a position but 1 in a scale, so
  // [2, 2] gives (2, 2, 1).
  EXPECT_EQ(canvas->LocalPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(canvas->LocalRotation(), 90.0f);
  EXPECT_EQ(canvas->LocalScale(), (Vector3{2, 2, 1}));
  const Sample* s = canvas->GetComponent<Sample>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count, 3);
  EXPECT_EQ(s->speed, 1.5f);
  EXPECT_TRUE(s->flag);
  EXPECT_EQ(s->text, "你好");
  // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, and 128 / 255 is about 0.5.
  EXPECT_EQ(s->tint, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(s->offset, (Vector2{1, -1}));
  EXPECT_EQ(s->where, (Vector3{1, 2, 3}));
  EXPECT_EQ(s->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(s->target);
  EXPECT_EQ(s->target->Path(), "Canvas/Panel");
  // A reference resolves to an inactive object too, unlike GameObject::Find, which passes over
  // inactive ones.
  EXPECT_FALSE(s->target->ActiveSelf());
  EXPECT_TRUE(s->targetSetAtAwake);
  ASSERT_TRUE(s->peer);
  GameObject* other = &s->peer->GetGameObject();
  EXPECT_EQ(other->Name(), "Other");
  EXPECT_FALSE(s->peer->Enabled());
  ASSERT_EQ(s->targets.size(), 3u);
  EXPECT_EQ(s->targets[0].Get(), canvas);
  EXPECT_EQ(s->targets[1].Get(), other);
  // A null inside a list keeps its place as a null handle, so the list still has three entries and
  // later indexes would not shift.
  EXPECT_TRUE(s->targets[2].IsNull());
  ASSERT_NE(s->picture, nullptr);
  EXPECT_EQ(s->picture->Name(), "Bg");
  ASSERT_NE(s->material, nullptr);
  EXPECT_EQ(s->material->Kind(), MaterialKind::Grey);
  // Skipped fields, unresolved references and missing assets are all logged as errors, so a count
  // of zero shows that nothing in the document was dropped.
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u);
}

// Pins the order of a single-mode load: the old objects are disabled and destroyed, the new ones
// awake and are enabled, then listeners are told. Start comes one frame later, so a listener can
// still set up the new objects before they start.
TEST_F(EngineSceneTest, SingleLoadReplacesAllButKeptObjectsAndNotifiesBeforeTheFirstFrame) {
  scenes->Add("First", R"({"objects": [{"name": "old", "components": [{"type": "Recorder"}]}]})");
  scenes->Add("Second", R"({"objects": [{"name": "new", "components": [{"type": "Recorder"}]}]})");
  Load("First");
  GameObject& keeper = GameObject::Create("keeper");
  keeper.AddComponent<Testing::QuietRecorder>();
  GameObject::KeepAcrossLoads(keeper.Self());
  // Made after the keeper was marked and never marked itself, this child must still survive: being
  // kept passes down from the parent.
  GameObject& keptChild = GameObject::Create("keptChild", &keeper);
  // Lets the keeper's recorder get through its Start, and TakeLog then drops those entries.
  // Otherwise they would mix with the calls expected from the load.
  world.RunFrame(0.016f);
  TakeLog();

  // The connection has to be held in a variable: a Connection disconnects its slot when it is
  // destroyed, and the "loaded" entry would then be missing.
  const Connection loaded = SceneManager::OnSceneLoaded(
      [](const Scene& scene) { Testing::CallLog().push_back("loaded " + scene.name); });
  SceneManager::LoadScene("Second");
  EXPECT_TRUE(SceneManager::IsLoading());
  world.RunFrame(0.016f);
  EXPECT_EQ(TakeLog(), (Strings{"old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable", "loaded Second"}));
  world.RunFrame(0.016f);
  EXPECT_EQ(TakeLog(), Strings{"new.Start"});

  EXPECT_EQ(GameObject::Find("old"), nullptr);
  EXPECT_NE(GameObject::Find("new"), nullptr);
  // Comparing addresses proves that the same object lived on, which a rebuilt object of the same
  // name would not pass.
  EXPECT_EQ(GameObject::Find("keeper"), &keeper);
  EXPECT_EQ(GameObject::Find("keeper/keptChild"), &keptChild);
  EXPECT_TRUE(keptChild.IsKeptAcrossLoads());
  EXPECT_NE(SceneManager::ActiveScene().id, 0);
}

// References in a template are paths from the copy's root, without the root's own name:
// "Glow/Spark", not "Coin/Glow/Spark". In a scene the path starts at a root object, as in
// "Canvas/Panel". Two copies under one parent show that neither points into the other.
TEST_F(EngineSceneTest, TemplateCopyReferencesPointIntoTheCopy) {
  std::string error;
  const auto coin = TemplateAsset::Parse("Coin", R"({"root": {"name": "Coin",
      "components": [{"type": "Sample", "fields": {"target": {"ref": "Glow/Spark"}, "peer": {"ref": ""}}}],
      "children": [{"name": "Glow", "children": [{"name": "Spark"}]}]}})", error);
  ASSERT_NE(coin, nullptr) << error;
  GameObject& parent = GameObject::Create("Pool");
  GameObject* first = GameObject::Instantiate(*coin, &parent);
  GameObject* second = GameObject::Instantiate(*coin, &parent);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Parent(), &parent);
  // No frame has run yet, so Awake is called within Instantiate when the parent is active.
  EXPECT_EQ(TakeLog(), (Strings{"Coin.Awake", "Coin.Awake"}));

  const Sample* a = first->GetComponent<Sample>();
  const Sample* b = second->GetComponent<Sample>();
  EXPECT_EQ(a->target.Get(), first->FindChild("Glow/Spark"));
  EXPECT_EQ(b->target.Get(), second->FindChild("Glow/Spark"));
  EXPECT_NE(a->target, b->target);
  // The peer reference names the copy's root, so each Sample ends up pointing at itself and not at
  // the Sample of the other copy.
  EXPECT_EQ(a->peer.Get(), a);
  EXPECT_EQ(b->peer.Get(), b);
}

// Under an inactive parent Instantiate builds the object but calls nothing on it. Awake and
// OnEnable both run inside the SetActive(true) that first makes it active in the hierarchy, again
// without a frame.
TEST_F(EngineSceneTest, TemplateUnderAnInactiveParentWaitsForActivation) {
  std::string error;
  const auto data = TemplateData::Parse(R"({"root": {"name": "Item", "components": [{"type": "Recorder"}]}})", error);
  ASSERT_TRUE(data) << error;
  GameObject& hidden = GameObject::Create("hidden");
  hidden.SetActive(false);
  GameObject::Instantiate(*data, &hidden);
  EXPECT_EQ(TakeLog(), Strings{});
  hidden.SetActive(true);
  EXPECT_EQ(TakeLog(), (Strings{"Item.Awake", "Item.OnEnable"}));
}

// An entry with "template" starts from a copy of it. Its name, position and active keys replace
// those of the template's root, while its components and children are added to the ones already
// there. Added references resolve from the scene, and copied ones stay within their own template.
TEST_F(EngineSceneTest, SceneEntriesCopyTemplatesWithOverridesAndAdditions) {
  std::string error;
  // Spark is a template of its own, nested inside Coin; each resolves references from its root.
  const auto spark = TemplateAsset::Parse("Spark", R"({"root": {"name": "Spark",
      "components": [{"type": "Sample", "fields": {"target": {"ref": "Core"}}}],
      "children": [{"name": "Core"}]}})", error);
  ASSERT_NE(spark, nullptr) << error;
  // Glow is a renamed copy of Spark. Spark's "Core" is looked up from Glow and Coin's "Glow/Core"
  // from the coin's root, so both lead to the same object. Parsing succeeds although Prefabs/Spark
  // is not in the provider yet, as nested templates are fetched when a copy is built.
  const auto coin = TemplateAsset::Parse("Coin", R"({"root": {"name": "Coin", "position": [5, 5],
      "components": [{"type": "Sample", "fields": {"target": {"ref": "Glow/Core"}}}],
      "children": [{"template": "Prefabs/Spark", "name": "Glow"}]}})", error);
  ASSERT_NE(coin, nullptr) << error;
  assets->Add("Prefabs/Spark", spark);
  assets->Add("Prefabs/Coin", coin);
  scenes->Add("Main", R"({"objects": [
    {"name": "Target"},
    {"template": "Prefabs/Coin", "name": "Gold", "position": [1, 2], "active": false,
     "components": [{"type": "Recorder"}, {"type": "Sample", "fields": {"target": {"ref": "Target"}}}],
     "children": [{"name": "Extra"}]},
    {"template": "Prefabs/Coin"}
  ]})");
  Load("Main");
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u);

  ASSERT_EQ(world.RootObjects().size(), 3u);
  // Taken by its index among the roots, in document order, because Find does not return the
  // inactive Gold.
  GameObject* gold = world.RootObjects()[1];
  EXPECT_EQ(GameObject::Find("Gold"), nullptr);  // inactive
  EXPECT_EQ(gold->Name(), "Gold");
  EXPECT_EQ(gold->LocalPosition(), (Vector3{1, 2, 0}));
  EXPECT_FALSE(gold->ActiveSelf());
  ASSERT_NE(gold->FindChild("Glow/Core"), nullptr);
  ASSERT_NE(gold->FindChild("Extra"), nullptr);
  // The template's components come before those the scene adds, so index 0 is Coin's Sample and
  // index 1 the scene's.
  const auto samples = gold->GetComponents<Sample>();
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0]->target.Get(), gold->FindChild("Glow/Core"));  // the template's own reference
  EXPECT_EQ(samples[1]->target.Get(), GameObject::Find("Target"));     // the scene's addition
  EXPECT_EQ(gold->FindChild("Glow")->GetComponent<Sample>()->target.Get(), gold->FindChild("Glow/Core"));

  GameObject* plain = world.RootObjects()[2];
  // With nothing overridden, the copy keeps the name and position written in the template.
  EXPECT_EQ(plain->Name(), "Coin");
  EXPECT_EQ(plain->LocalPosition(), (Vector3{5, 5, 0}));
  EXPECT_TRUE(plain->ActiveInHierarchy());
}

// A template that cannot be used costs only its own content. The entry is still built from what it
// says itself, so Lost keeps its Recorder, and the outer Loop exists although the copy inside it
// is refused.
TEST_F(EngineSceneTest, MissingOrSelfContainingTemplatesAreLoggedAndBuiltWithout) {
  std::string error;
  const auto loop = TemplateAsset::Parse("Loop", R"({"root": {"name": "Loop",
      "children": [{"template": "Prefabs/Loop"}]}})", error);
  // The cycle is no parse error: the text only names an asset path, and what lies behind it is
  // known when the scene is built.
  ASSERT_NE(loop, nullptr) << error;
  assets->Add("Prefabs/Loop", loop);
  scenes->Add("Main", R"({"objects": [{"template": "Prefabs/Nope", "name": "Lost", "components": [{"type": "Recorder"}]},
                                       {"template": "Prefabs/Loop"}]})");
  // Keeps the expected errors out of the test output. They still reach the recent-errors list,
  // which the checks below read.
  Log::SetStderr(false);
  Load("Main");
  Log::SetStderr(true);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "scene 'Main': object 'Lost': template 'Prefabs/Nope' not found"));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "template 'Prefabs/Loop' contains itself"));
  GameObject* lost = GameObject::Find("Lost");
  ASSERT_NE(lost, nullptr);
  EXPECT_NE(lost->GetComponent<Testing::QuietRecorder>(), nullptr);
  EXPECT_NE(GameObject::Find("Loop"), nullptr);
}

// Damaged or hostile template files must not make a load explode: a template that copies itself
// ten times, or templates that multiply each other without a cycle.
TEST_F(EngineSceneTest, SelfCopyingAndMultiplyingTemplatesStayBounded) {
  // Two ways to grow without end need two limits: a template met again inside itself is refused by
  // name, while a chain without a cycle is stopped by the number of objects in one build.
  std::string error;
  std::string selfChildren;
  for (int i = 0; i < 10; ++i) selfChildren += std::string(i ? "," : "") + R"({"template": "Prefabs/Self"})";
  const auto self = TemplateAsset::Parse("Self", R"({"root": {"name": "Self", "children": [)" + selfChildren + "]}}", error);
  ASSERT_NE(self, nullptr) << error;
  assets->Add("Prefabs/Self", self);
  // Level k holds ten copies of level k + 1: a million objects if nothing stopped it.
  for (int level = 0; level < 6; ++level) {
    std::string children;
    for (int i = 0; i < 10; ++i) {
      children += std::string(i ? "," : "") + R"({"template": "Prefabs/L)" + std::to_string(level + 1) + R"("})";
    }
    // Levels 0 to 5 each hold ten copies of the next, and level 6 is a single leaf. Unlimited,
    // that is 1 + 10 + 100 and so on up to 1,000,000 leaves, 1,111,111 objects in all.
    const auto asset = TemplateAsset::Parse("L" + std::to_string(level),
                                            R"({"root": {"name": "L", "children": [)" + children + "]}}", error);
    ASSERT_NE(asset, nullptr) << error;
    assets->Add("Prefabs/L" + std::to_string(level), asset);
  }
  const auto leaf = TemplateAsset::Parse("L6", R"({"root": {"name": "Leaf"}})", error);
  ASSERT_NE(leaf, nullptr) << error;
  assets->Add("Prefabs/L6", leaf);
  scenes->Add("SelfCopies", R"({"objects": [{"template": "Prefabs/Self"}]})");
  scenes->Add("Multiplying", R"({"objects": [{"template": "Prefabs/L0"}]})");
  Log::SetStderr(false);
  Load("SelfCopies");
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "template 'Prefabs/Self' contains itself"));
  EXPECT_EQ(world.ObjectCount(), 11u);  // the copy and its ten children, built without the template
  // The self-copying scene has logged errors of its own, which would spoil the exact count below.
  Log::ClearRecent();
  Load("Multiplying");
  Log::SetStderr(true);
  // Reaching the limit is reported once for the whole build, not once for each copy left out.
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 1u);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "objects in one build"));
  // Leaves room for up to 100 objects above the limit, so the test holds the order of size and not
  // the exact point where building stops.
  EXPECT_LE(world.ObjectCount(), SceneBuilder::MaxObjectsPerBuild + 100);
}

// Throws where a source would normally return nothing and fill in the error text. The load must
// turn the exception into a logged error just the same.
class ThrowingSource final : public SceneSource {
 public:
  std::optional<std::string> Read(std::string_view, std::string&) override { throw std::runtime_error("disk gone"); }
};
class ThrowingProvider final : public AssetProvider {
 public:
  std::shared_ptr<const Asset> Load(std::string_view, AssetType) override { throw std::runtime_error("bundle broken"); }
};

// Exceptions from code plugged into the engine must not escape RunFrame. A throwing scene source
// fails the load, whereas a throwing asset provider only costs the template or field that asked,
// and the scene still becomes active.
TEST_F(EngineSceneTest, ThrowingSourcesAndProvidersAreLoggedAndTheFramesGoOn) {
  Log::SetStderr(false);
  world.SetSceneSource(std::make_shared<ThrowingSource>());
  Load("Any");
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "scene 'Any' cannot be loaded: the scene source failed: disk gone"));

  world.SetSceneSource(scenes);
  world.SetAssetProvider(std::make_shared<ThrowingProvider>());
  // Asks the provider twice by different routes, once for a template and once for a texture field,
  // because each has its own error message.
  scenes->Add("Main", R"({"objects": [{"template": "Prefabs/Coin", "name": "c"},
      {"name": "s", "components": [{"type": "Sample", "fields": {"picture": {"asset": "Textures/Bg"}}}]}]})");
  Load("Main");
  // The third frame: each Load above ran one as well, which makes up the count of 3 checked at the
  // end.
  world.RunFrame(0.016f);
  Log::SetStderr(true);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "template 'Prefabs/Coin' failed to load: bundle broken"));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "field 'picture': bundle broken"));
  EXPECT_EQ(SceneManager::ActiveScene().name, "Main");
  EXPECT_EQ(Time::FrameCount(), 3u);  // every frame ran to its end
}

// One faulty scene and its expected outcome. A document that is missing, unparsable or of the
// wrong shape is refused before the old scene is touched, so loads is false. A fault in a single
// component or field is logged and skipped, so loads is true. A null json means that no scene is
// added at all.
struct BadScene {
  const char* name;
  const char* json;
  // Part of the message is enough: it is searched for within the recent errors.
  const char* logged;
  bool loads;  // whether the scene still replaces the old one
};

class EngineSceneErrorTest : public EngineSceneTest, public ::testing::WithParamInterface<BadScene> {};

// Loads a good scene first, so a refused load can be told from one that left an empty world:
// "before" must still be there, and its scene still the active one.
TEST_P(EngineSceneErrorTest, GivesAClearErrorAndNoCrash) {
  const BadScene& c = GetParam();
  scenes->Add("Before", R"({"objects": [{"name": "before"}]})");
  Load("Before");
  Log::SetStderr(false);
  if (c.json != nullptr) scenes->Add("Bad", c.json);
  int notified = 0;
  // Connected after the first load, so the count covers the bad scene alone.
  const Connection loaded = SceneManager::OnSceneLoaded([&](const Scene&) { ++notified; });
  Load("Bad");
  Log::SetStderr(true);
  EXPECT_EQ(notified, c.loads ? 1 : 0);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, c.logged)) << "expected an error containing: " << c.logged;
  // Both sides are booleans: the old object is gone exactly when the new scene was expected to
  // load.
  EXPECT_EQ(GameObject::Find("before") == nullptr, c.loads);
  EXPECT_EQ(SceneManager::ActiveScene().name, c.loads ? "Bad" : "Before");
}

// The generator at the end turns each case's name into part of the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineSceneErrorTest,
    ::testing::Values(
        BadScene{"Missing", nullptr, "scene 'Bad' cannot be loaded: no scene named 'Bad'", false},
        BadScene{"BadJson", R"({"objects": [)", "scene 'Bad' is not valid: bad JSON", false},
        BadScene{"NotAnObject", "[]", "the top level must be a JSON object", false},
        BadScene{"NoName", R"({"objects": [{"components": []}]})", "objects[0]: \"name\" (a text) is missing", false},
        BadScene{"UnknownKey", R"({"objects": [{"name": "a", "chidlren": []}]})",
                 "objects[0]: unknown key \"chidlren\"", false},
        BadScene{"BadPosition", R"({"objects": [{"name": "a", "position": [1]}]})",
                 "objects[0].position: expected [x, y] or [x, y, z]", false},
        BadScene{"UnknownType", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
                 "scene 'Bad': object 'a': unknown component type 'Nope'; skipped", true},
        BadScene{"BadReference",
                 R"({"objects": [{"name": "a", "components": [{"type": "Sample", "fields": {"target": {"ref": "a/x"}}}]}]})",
                 "scene 'Bad': object 'a', component 'Sample', field 'target': reference 'a/x' names no object", true},
        BadScene{"WrongComponentReference",
                 R"({"objects": [{"name": "a", "components": [{"type": "Sample", "fields": {"peer": {"ref": "b"}}}]},
                                 {"name": "b"}]})",
                 "field 'peer': 'b' has no component of the field's type", true},
        BadScene{"BadValue",
                 R"({"objects": [{"name": "a", "components": [{"type": "Sample", "fields": {"count": 1.5}}]}]})",
                 "field 'count': expected an integer in range, got 1.5", true},
        BadScene{"UnknownField",
                 R"({"objects": [{"name": "a", "components": [{"type": "Sample", "fields": {"cuont": 1}}]}]})",
                 "field 'cuont': no such field; skipped", true},
        BadScene{"DeepFields", DeepFieldsScene(), "components[0].fields: values nested deeper than 64", false},
        BadScene{"FactoryThrows", R"({"objects": [{"name": "a", "components": [{"type": "Unmakeable"}]}]})",
                 "object 'a': making a 'Unmakeable' failed: no resources; skipped", true},
        BadScene{"MissingAsset",
                 R"({"objects": [{"name": "a", "components": [{"type": "Sample", "fields": {"picture": {"asset": "x"}}}]}]})",
                 "field 'picture': texture asset 'x' not found", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A scene name must be a plain relative path. Even "./x", which stays inside the folder, is
// refused, and so is a backslash. A well-formed name without a file gets a different error, so the
// two faults can be told apart.
TEST(EngineSceneSourceTest, FolderSourceRefusesNamesThatLeaveTheFolder) {
  FolderSceneSource source(NOTESWIPE_SOURCE_DIR);
  for (const char* name : {"../etc/passwd", "/etc/passwd", "a/../../b", "", "a\\b", "./x"}) {
    std::string error;
    EXPECT_FALSE(source.Read(name, error)) << name;
    EXPECT_NE(error.find("not a valid scene name"), std::string::npos) << name;
  }
  std::string error;
  EXPECT_FALSE(source.Read("no-such-scene", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// Component fields are emptied leaves first when they go: copies stay whole, moved-from data goes
// quietly, and values nested deeper than scenes may be (made in code) still go.
TEST(EngineSceneDataTest, ComponentFieldsCopyMoveAndGoAtAnyDepth) {
  nlohmann::json deep = 1;
  // Each round wraps the value so far in a new array beside a small object: [1, {"at": 0}], then
  // [[1, {"at": 0}], {"at": 1}], up to 200 levels. It is built in code because the scene parser
  // refuses anything nested deeper than 64.
  for (int i = 0; i < 200; ++i) deep = nlohmann::json::array({deep, nlohmann::json::object({{"at", i}})});
  ComponentData copy;
  {
    ComponentData original;
    original.type = "Sample";
    original.fields = nlohmann::json::object({{"deep", deep}, {"list", {1, 2, 3}}});
    copy = original;
    ComponentData moved(std::move(original));
    EXPECT_EQ(moved.fields, copy.fields);
  }
  // The original and the object moved from it are both gone by now, so a copy that shared storage
  // with them would show here.
  EXPECT_EQ(copy.fields.at("deep"), deep);
  EXPECT_EQ(copy.fields.at("list"), nlohmann::json({1, 2, 3}));
  std::vector<ComponentData> grown(1, copy);
  grown.resize(64);  // moves the first entry along with every reallocation
  EXPECT_EQ(grown.front().fields, copy.fields);
}

}  // namespace
}  // namespace Engine
