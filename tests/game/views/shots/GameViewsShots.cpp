// Draws the HUD over a stand-in game scene (background, note stack and band), a running prop
// countdown, the 3-2-1 form, the gift box form and the band form offscreen, one PNG each, so
// their look can be checked by eye. Reads the templates from data/ and the pictures from a
// generated art folder. Exit status 1 when a picture cannot be written.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/assets/AssetManagerProvider.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/events/ReferencePool.h"
#include "game/core/DataManager.h"
#include "game/events/ClickAutoEventArgs.h"
#include "game/events/CountDownOverEventArgs.h"
#include "game/views/BgView.h"
#include "game/views/GameUIForm.h"
#include "game/views/GameViewRegistration.h"
#include "game/views/MoneyStringView.h"
#include "game/views/RealMoneyView.h"
#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/store/DataFolders.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UISystem.h"
#include "ui/forms/UIManager.h"
#include "ui/panels/PanelRegistration.h"
#include "ui/panels/UIManager.h"

namespace fs = std::filesystem;

namespace {

// The size is a size delta, which adds to the span of the anchors. It is the plain size only while
// the anchors meet in one point; PanelRoot stretches its anchors and passes zero.
Engine::GameObject& Ui(const std::string& name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 pos) {
  Engine::GameObject& object = Engine::GameObject::Create(name, parent);
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(pos);
  return object;
}

// The game canvas as the game scene lays it out: background layers, the note stack and band.
void BuildGameScene() {
  Engine::GameObject& cameraObject = Engine::GameObject::Create("GameCamera");
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  // Lower than the panel camera's depth of 5, so the game canvas is drawn first and the loading
  // panel covers it.
  camera.depth = -1;
  Engine::GameObject& canvasObject = Engine::GameObject::Create("GameCanvas");
  canvasObject.AddComponent<Engine::RectTransform>();
  auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
  canvas.worldCamera = &camera;
  Engine::GameObject& bg = Ui("Bg", &canvasObject, {1080, 1920}, {0, 0});
  auto& bgView = bg.AddComponent<BgView>();
  for (int i = 0; i < 2; ++i) {
    Engine::GameObject& layer = Ui("Layer" + std::to_string(i), &bg, {1080, 1920}, {i * 1080.f, 0});
    bgView.bgArr[static_cast<std::size_t>(i)] = layer.AddComponent<Engine::Image>();
  }
  // Called once both slots of bgArr are filled, because it sets a picture on each of the two
  // layers.
  bgView.InitBg(DataManager::Instance().playerInfo.bgIndex);

  Engine::GameObject& stackParent = Ui("RealMoneyParent", &canvasObject, {700, 1100}, {0, -60});
  // Goes from the lowest note to the nearest, at y = -42, -28 and -14, and before the stack
  // itself, so that later siblings cover earlier ones.
  for (int i = 3; i >= 1; --i) {
    Engine::GameObject& under = Ui("Under" + std::to_string(i), &stackParent, {640, 320}, {0, -i * 14.f});
    // The 640 x 320 picture lies on its side. A quarter turn makes it stand 320 wide and 640 high.
    under.SetLocalRotation(90.f);
    auto& image = under.AddComponent<Engine::Image>();
    image.color = Engine::Color{0.85f, 0.85f, 0.85f, 1.f};
    // The skin is not known yet; it is filled in below once the stack has chosen it.
    image.SetSprite(nullptr);
  }
  Engine::GameObject& stack = Ui("RealMoney", &stackParent, {640, 320}, {0, 0});
  stack.SetLocalRotation(90.f);
  stack.AddComponent<Engine::Image>();
  // A child of the turned stack, so it turns along with it and its offset of 90 runs along the
  // height of the screen.
  Engine::GameObject& number = Ui("Num", &stack, {252, 116}, {90, -6});
  auto& label = number.AddComponent<Engine::Text>();
  label.SetFontSize(84);
  label.SetFontStyle(Engine::FontStyle::Bold);
  label.SetAlignment(Engine::TextAnchor::MiddleCenter);
  label.color = *Engine::Color::FromHex("#2E4A1E");
  auto& money = stack.AddComponent<RealMoneyView>();
  // Has to be set before InitRealMoney, which writes the amount into this label.
  money.txtRealMoneyNum = &label;
  const PlayerInfo& info = DataManager::Instance().playerInfo;
  money.InitRealMoney(info.moneyValueLv, info.realMoneyIndex);
  // Runs after InitRealMoney because currSprite holds the chosen skin only from then on. The names
  // match those given in the first loop.
  for (int i = 1; i <= 3; ++i) {
    // the underlying notes show the same skin
    stackParent.FindChild("Under" + std::to_string(i))->GetComponent<Engine::Image>()->SetSprite(money.currSprite);
  }

  Engine::GameObject& band = Ui("MoneyString", &stackParent, {150, 360}, {0, 0});
  auto& bandImage = band.AddComponent<Engine::Image>();
  Engine::GameObject& bandNumber = Ui("Num", &band, {96, 96}, {0, 0});
  auto& bandLabel = bandNumber.AddComponent<Engine::Text>();
  bandLabel.SetFontSize(56);
  bandLabel.SetFontStyle(Engine::FontStyle::Bold);
  bandLabel.SetAlignment(Engine::TextAnchor::MiddleCenter);
  bandLabel.color = *Engine::Color::FromHex("#FFFFFF");
  auto& bandView = band.AddComponent<MoneyStringView>();
  // Both references come before the two setters, which write the picture and the number through
  // them.
  bandView.imgMoneyString = &bandImage;
  bandView.txtMoneyStrNum = &bandLabel;
  bandView.SetMoneyStringTex(info.moneyStringIndex);
  bandView.SetTxtMoneyStrNum(info.moneyValueLv);
}

// The panel canvas over the forms, with the loading panel as the game scene places it.
bool BuildPanels() {
  Engine::GameObject& cameraObject = Engine::GameObject::Create("PanelCamera");
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.depth = 5;
  Engine::GameObject& canvasObject = Engine::GameObject::Create("PanelCanvas");
  canvasObject.AddComponent<Engine::RectTransform>();
  canvasObject.AddComponent<Engine::Canvas>().worldCamera = &camera;
  // Zero size together with anchors from (0, 0) to (1, 1) makes the root fill the whole canvas at
  // whatever size it has.
  Engine::GameObject& root = Ui("PanelRoot", &canvasObject, {0, 0}, {0, 0});
  root.GetComponent<Engine::RectTransform>()->SetAnchorMin({0, 0});
  root.GetComponent<Engine::RectTransform>()->SetAnchorMax({1, 1});
  for (const char* name : {"UI/LoadingPanel", "UI/WaitingPanel"}) {
    auto panel = Engine::World::Current().Assets()->LoadAs<Engine::TemplateAsset>(name);
    // Gives up at the first missing template. The caller records the failure in the exit status
    // but still draws the pictures.
    if (panel == nullptr) {
      std::fprintf(stderr, "no template %s\n", name);
      return false;
    }
    Engine::GameObject::Instantiate(*panel, &root);
  }
  root.AddComponent<Nubo::UIManager>();
  return true;
}

// Runs the world for the given time in fixed steps of 1/60 s, then saves the picture. Time is
// simulated, so the result does not depend on the speed of the machine. The world carries on from
// shot to shot, so each duration counts from the previous picture. A failed write is printed and
// returned as false.
bool Shot(Engine::World& world, Engine::OffscreenBackend& backend, const fs::path& out, const std::string& name,
          double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.RunFrame(1.f / 60.f);
  const std::string error = backend.Screenshot((out / (name + ".png")).string());
  if (!error.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
  return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: game_views_shots GEN_ART_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path art = argv[1];
  const fs::path out = argv[2];
  const fs::path res = out / "res";
  // Clears the links of an earlier run, since creating a link that already exists would throw.
  // Links are removed as links; the folders they point to stay untouched.
  fs::remove_all(res);
  fs::create_directories(res);
  fs::create_directory_symlink(fs::path(NOTESWIPE_SOURCE_DIR) / "data/Prefabs", res / "Prefabs");
  // Made absolute because a relative link target is resolved from the folder holding the link, not
  // from the working directory.
  fs::create_directory_symlink(fs::absolute(art / "Textures"), res / "Textures");
  fs::create_directory_symlink(fs::absolute(art / "Materials"), res / "Materials");
  Qorvin::AssetsConfigs::LoadAssetMode = Qorvin::AssetLoadMode::Editor;
  Qorvin::AssetsConfigs::GameResPath = res.string();
  // Keeps saved data inside the output folder, apart from the data of an installed game.
  Engine::DataFolders::SetPersistent(out / "persistent");
  fs::create_directories(out / "persistent");

  Engine::World world;
  // Templates list their components, so the component types are registered before the first
  // template is instantiated.
  Engine::RegisterUIComponents();
  Engine::RegisterEffectComponents();
  Nubo::RegisterPanelComponents();
  RegisterGameViewTypes();
  world.SetAssetProvider(std::make_shared<Qorvin::AssetManagerProvider>());
  // Half of the 1080 x 1920 layout in each direction, so the proportions stay the same.
  auto backend = std::make_shared<Engine::OffscreenBackend>(Engine::PixelSize{540, 960});
  if (!backend->IsReady()) {
    std::fprintf(stderr, "offscreen: %s\n", backend->Error().c_str());
    return 1;
  }
  Engine::UISystem::Ensure().AttachBackend(backend);

  // Filled in before the scene is built, because BuildGameScene reads the background, skin, band
  // and amount from the record once, while building.
  PlayerInfo record;
  record.moneySum = 12840;
  record.moneyValueLv = 7;
  record.disNextLevelLv = 3;
  record.disNextLevelAmount = 612;
  record.bgIndex = 3;
  record.realMoneyIndex = 3;
  record.haveAutoPropsCount = 2;
  record.haveX10PropsCount = 0;
  record.alreadyClickCount = 13;
  record.giftBoxLv = 3;
  record.moneyStringIndex = 1;
  DataManager::Instance().playerInfo = record;

  BuildGameScene();
  auto& forms = Qorvin::CommonUI::UIManager::Instance();
  forms.ShowUIForms("GameUIForm");
  // Loads the form ahead of time, so that showing it later for the countdown picture does not
  // start with the load.
  forms.PreLoadUIForm("CountDownUIForm");
  bool ok = BuildPanels();
  // Shot stands left of the && so that it runs even after an earlier failure; the other way round,
  // one failure would skip the remaining pictures. At 2 s the loading bar is two thirds full.
  ok = Shot(world, *backend, out, "loading", 2.0) && ok;
  // 2.0 + 3.5 = 5.5 s, which is past the 5 s at which the loading panel hides itself and uncovers
  // the HUD.
  ok = Shot(world, *backend, out, "hud", 3.5) && ok;

  auto& events = Qorvin::FrameworkEntry::Instance().GetManager<Qorvin::EventManager>();
  events.Throw(nullptr, Qorvin::ReferencePool::Acquire<ClickAutoEventArgs>());
  forms.ShowUIForms("CountDownUIForm");
  ok = Shot(world, *backend, out, "countdown", 0.6) && ok;
  // Taken 0.6 + 3.2 = 3.8 s after the countdown form was shown, late enough to catch the prop
  // running once 3-2-1 is over.
  ok = Shot(world, *backend, out, "prop-running", 3.2) && ok;

  // Called only to move the scene on by 5 s before the gift box opens. Its result does not reach
  // the exit status, and the later call with the same name overwrites the picture.
  Shot(world, *backend, out, "ignored", 5.0);
  forms.ShowUIForms("GiftBoxUIForm");
  ok = Shot(world, *backend, out, "giftbox", 1.0) && ok;
  forms.CloseUIForms("GiftBoxUIForm");

  // Changed before the form is shown, so it opens with band 2 and the amount 10.
  DataManager::Instance().playerInfo.moneyStringIndex = 2;
  DataManager::Instance().playerInfo.moneyValueLv = 10;
  forms.ShowUIForms("GetMoneyStringUIForm");
  ok = Shot(world, *backend, out, "band", 0.8) && ok;
  Shot(world, *backend, out, "ignored", 2.0);

  return ok ? 0 : 1;
}
