// The wallet in the shipped game scene: the blocks of reward/wallet/SceneFragment.md put into
// the built data/scenes/GameMain.json where the fragment says, with the submission screens, and
// the whole game started on the built data against the stand-in redeem service. The install's
// first open shows the entry strip and the cash wallet over the game; the pictures land in
// <build>/screenshots/wallet-game-*.png.
#include "tests/game/core/SwipeGame.h"
#include "tests/ui/forms/BuiltArt.h"

#include "reward/cards/CardRegistration.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/submit/SubmitRegistration.h"
#include "reward/wallet/RdmEntryCenterPanel.h"
#include "reward/wallet/RdmWalletDetailPanel.h"
#include "reward/wallet/WalletRegistration.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/facade/AdsFacadeRegistration.h"
#include "sdk/redeem/RdmSdk.h"
#include "services/redeem/RedeemService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The ```json blocks of the wallet's scene fragment, each as the list of its entries.
std::vector<json> FragmentBlocks() {
  std::ifstream file(fs::path(NOTESWIPE_SOURCE_DIR) / "reward/wallet/SceneFragment.md");
  std::vector<json> blocks;
  std::string line, block;
  bool inBlock = false;
  while (std::getline(file, line)) {
    if (!inBlock && line == "```json") {
      inBlock = true;
      block.clear();
    } else if (inBlock && line == "```") {
      inBlock = false;
      blocks.push_back(json::parse("[" + block + "]"));
    } else if (inBlock) {
      block += line + "\n";
    }
  }
  return blocks;
}

json& Named(json& objects, const std::string& name) {
  for (json& object : objects) {
    if (object.value("name", "") == name) return object;
  }
  throw std::out_of_range("the game scene has no " + name);
}

std::size_t IndexOf(const json& children, const std::string& nameOrTemplate) {
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i].value("name", "") == nameOrTemplate || children[i].value("template", "") == nameOrTemplate) {
      return i;
    }
  }
  throw std::out_of_range("the game scene has no " + nameOrTemplate);
}

bool Holds(const json& children, const json& entry) {
  return std::find(children.begin(), children.end(), entry) != children.end();
}

// Puts the entries the list does not hold yet in at that place (a scene that has them already,
// once the game scene holds the fragment, stays as it is).
void InsertMissing(json& children, std::size_t at, const json& entries) {
  for (const json& entry : entries) {
    if (!Holds(children, entry)) children.insert(children.begin() + static_cast<std::ptrdiff_t>(at++), entry);
  }
}

// The shipped game scene with the wallet's blocks, the submission screens and the waiting panel
// after the per-currency screens, where it does not have them yet.
json GameSceneWithWallet() {
  std::ifstream in(fs::path(NOTESWIPE_BINARY_DIR) / "data/scenes/GameMain.json");
  json scene = json::parse(in);
  const std::vector<json> blocks = FragmentBlocks();
  EXPECT_EQ(blocks.size(), 2u) << "the fragment's two blocks";
  if (blocks.size() != 2) return scene;
  json& panels = Named(scene["objects"], "PanelCanvas")["children"];
  InsertMissing(panels, IndexOf(panels, "Reward/RewardBalanceBar") + 1, blocks[0]);
  json& reusable = panels[IndexOf(panels, "RdmReusePanels")]["children"];
  InsertMissing(reusable, reusable.size(), blocks[1]);
  json notices = json::array();
  for (const char* notice : {"RedeemCashNotEnoughPanel", "RedeemRulesPanel"}) {
    for (const char* currency : {"USD", "Amazon", "GIFT"}) {
      notices.push_back({{"template", std::string("Reward/") + notice + "_" + currency}});
    }
  }
  InsertMissing(reusable, reusable.size(), notices);
  const json waiting = panels[IndexOf(panels, "UI/WaitingPanel")];
  if (IndexOf(panels, "UI/WaitingPanel") < IndexOf(panels, "RdmReusePanels")) {
    panels.erase(panels.begin() + static_cast<std::ptrdiff_t>(IndexOf(panels, "UI/WaitingPanel")));
  }
  InsertMissing(panels, IndexOf(panels, "RdmReusePanels") + 1,
                json::array({waiting,
                             {{"template", "Reward/SubmitAccountInfoPanel"}},
                             {{"template", "Reward/SubmitAddressInfoPanel"}},
                             {{"template", "Reward/SubmitResultPanel"}}}));
  return scene;
}

std::string RecentLog() {
  std::string text;
  const auto recent = Engine::Log::Recent();
  for (std::size_t i = recent.size() > 40 ? recent.size() - 40 : 0; i < recent.size(); ++i) {
    text += recent[i].text + "\n";
  }
  return text;
}

TEST(WalletGameSceneTest, TheFirstOpenShowsTheStripAndTheCashWalletOverTheGame) {
  Engine::Log::SetStderr(false);
  GameTests::SwipeGame g(GameTests::TestFolder("wallet-game"));
  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  RegisterCardComponents(registry);
  RegisterSubmitComponents(registry);
  RegisterWalletComponents(registry);
  // The ads module brings the install's attribution, which starts the redeem module.
  registry.Register<PlovexNS::Plovex>("Plovex");
  PlovexNS::RegisterAdsFacadeComponents(registry);
  RdmEntryCenterPanel::SetPrizeModeSource({});

  Services::RedeemService service{Services::RedeemServiceOptions{}};
  RdmNS::RdmSettings settings;
  settings.serverUrl = service.BaseUrl();
  RdmNS::RdmSdk::Configure(settings);
  const fs::path scenes = GameTests::TestFolder("wallet-scenes");
  fs::copy_file(fs::path(NOTESWIPE_BINARY_DIR) / "data/scenes/Start.json", scenes / "Start.json");
  std::ofstream(scenes / "GameMain.json") << GameSceneWithWallet().dump(1);
  Engine::SceneManager::SetSceneSource(std::make_shared<Engine::FolderSceneSource>(scenes));
  auto backend = ShotSupport::AttachOffscreen();

  ASSERT_TRUE(g.StartUntilPlayable());
  ASSERT_TRUE(g.RunUntil(
      [] {
        return RdmReusePanelManager::HasPanel("RdmWalletDetailPanel", CurrencyName::USD) &&
               RdmReusePanelManager::GetPanel<RdmWalletDetailPanel>(CurrencyName::USD).isShowIng;
      },
      20.f))
      << "the first open shows the cash wallet; the log ends with:\n"
      << RecentLog();
  EXPECT_TRUE(RdmEntryCenterPanel::Panel().isShowIng);
  g.game.Seconds(0.8f);
  RdmWalletDetailPanel& wallet = RdmReusePanelManager::GetPanel<RdmWalletDetailPanel>(CurrencyName::USD);
  EXPECT_EQ(wallet.RedeemCardUis().size(), 3u);
  EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath("wallet-game-first-open.png").string()), "");

  ASSERT_TRUE(g.Tap("PanelCanvas/RdmReusePanels/RdmWalletDetailPanel_USD/Back/TopLayout/CloseBtn"));
  g.game.Seconds(0.8f);
  EXPECT_FALSE(wallet.GetGameObject().ActiveSelf());
  EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath("wallet-game-strip.png").string()), "");

  ASSERT_TRUE(g.Tap("PanelCanvas/RdmEntryCenterPanel/AmazonCardEntryBtn"));
  g.game.Seconds(0.8f);
  EXPECT_TRUE(RdmReusePanelManager::GetPanel<RdmWalletDetailPanel>(CurrencyName::Amazon).isShowIng);
  RdmNS::RdmSdk::Configure({});
  Engine::Log::SetStderr(true);
}

}  // namespace
