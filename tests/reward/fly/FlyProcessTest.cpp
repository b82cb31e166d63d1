// The flying reward in the real game executable, headless, as QA scripts run it: the flyer comes
// 30 s after the last reward popup closed, a tap opens the cards, they shuffle, one is opened by
// a video and its reward reaches the balance. Runs the game scene with the flyer's objects
// added when the shipped scene lacks them (reward/fly/SceneFragment.md); the game itself has to
// register the flyer's types and dump reward.fly.
#include "../../app/support/GameProcess.h"

#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> FragmentBlocks() {
  std::ifstream file(fs::path(NOTESWIPE_SOURCE_DIR) / "reward/fly/SceneFragment.md");
  std::vector<json> blocks;
  std::string line, block;
  bool inBlock = false;
  while (std::getline(file, line)) {
    if (!inBlock && line == "```json") {
      inBlock = true;
      block.clear();
    } else if (inBlock && line == "```") {
      inBlock = false;
      blocks.push_back(json::parse(block));
    } else if (inBlock) {
      block += line + "\n";
    }
  }
  return blocks;
}

bool HasRoot(const json& scene, const std::string& name) {
  for (const json& object : scene["objects"]) {
    if (object.value("name", "") == name) return true;
  }
  return false;
}

// The shipped game scene, with the fragment's objects where it says when they are missing.
json GameSceneWithTheFlyer() {
  std::ifstream in(fs::path(NOTESWIPE_SOURCE_DIR) / "data/scenes/GameMain.json");
  json scene = json::parse(in);
  if (HasRoot(scene, "FlyRewardManager")) return scene;
  const std::vector<json> blocks = FragmentBlocks();
  if (blocks.size() != 3) return {};
  for (json& object : scene["objects"]) {
    if (object.value("name", "") != "PanelCanvas") continue;
    json& children = object["children"];
    auto at = children.begin();
    while (at != children.end() && at->value("name", "") != "RdmReusePanels") ++at;
    if (at == children.end()) return {};
    at = children.insert(at, blocks[1]);
    children.insert(at, blocks[0]);
  }
  scene["objects"].push_back(blocks[2]);
  return scene;
}

class FlyProcess : public App::Testing::GameProcess {
 protected:
  void SetUp() override {
    GameProcess::SetUp();
    fs::create_directories(folder / "ro" / "scenes");
    // The built data, with this scene.
    const fs::path built = fs::path(NOTESWIPE_BINARY_DIR) / "data";
    for (const auto& entry : fs::directory_iterator(built)) {
      if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), folder / "ro" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(built / "scenes")) {
      fs::copy_file(entry.path(), folder / "ro" / "scenes" / entry.path().filename());
    }
    const json scene = GameSceneWithTheFlyer();
    ASSERT_FALSE(scene.is_null()) << "the fragment or the game scene changed shape";
    std::ofstream(folder / "ro" / "scenes" / "GameMain.json") << scene.dump(1);
  }
  // The game on this data with the script: its status and everything it printed.
  App::Testing::ProcessRun Play(const std::string& script) const {
    return Run("--seed 7 --set 'data.readonly_dir=" + (folder / "ro").string() + "' --script '" +
               Write("script.txt", script).string() + "'");
  }
  json Dump(const std::string& name) const { return ReadJson(folder / name); }
  static bool Shows(const json& dump, const std::string& panel) {
    for (const json& shown : dump["ui"]["panels"]) {
      if (shown == panel) return true;
    }
    return false;
  }
};

TEST_F(FlyProcess, TheFlyerComes30sAfterThePopupAndACardOpenedByAVideoPays) {
  const App::Testing::ProcessRun run = Play(
      "until /rdm/status RDM_OPEN 20\n"
      "until /ui/forms [\"GameUIForm\"] 20\n"
      "until /ui/panels [\"RdmEntryCenterPanel\",\"RdmWalletDetailPanel\"] 20\n"
      "wait 1\n"
      "tap RdmWalletDetailPanel:Back/TopLayout/CloseBtn\n"
      "until /ui/panels [\"RdmEntryCenterPanel\"] 5\n"
      "wait 1\n"
      "tap RealMoney\n"
      "until /reward/popup/currency USD 5\n"
      "wait 1.2\n"
      "tap RdmCollectRewardPanel:Back/NormalCollectBtn\n"
      "until /reward/popup null 5\n"
      "dump closed.json\n"
      "wait 29.5\n"
      "dump before.json\n"
      "wait 1\n"
      "dump flying.json\n"
      "wait 1\n"
      "tap RdmFlyPanel:FlyItem\n"
      "until /reward/fly/chooseFour/cards/0/interactable true 10\n"
      "dump shuffled.json\n"
      "until /ads/rewardVideoReady true 20\n"
      "tap ChooseFourRewardBtn_0\n"
      "until /ads/adOnShow rewarded 10\n"
      "ad finish\n"
      "until /ads/adOnShow null 10\n"
      "until /reward/fly/chooseFour/cards/0/opened true 5\n"
      "wait 0.7\n"
      "until /reward/flyingCoins 0 5\n"
      "dump paid.json\n");
  const int status = run.status;
  if (status != 0 && fs::exists(folder / "closed.json") && !Dump("closed.json")["reward"].contains("fly")) {
    FAIL() << "the game knows no flying reward: it registers RegisterFlyComponents and dumps FlyRewardState() as "
              "reward.fly once integrated (reward/fly/SceneFragment.md)";
  }
  ASSERT_EQ(status, 0) << run.output;

  // The count starts when the popup stops showing (it is paid at once, in the same frame).
  const json before = Dump("before.json");
  EXPECT_FALSE(before["reward"]["fly"]["flying"]) << before["reward"]["fly"];
  EXPECT_FALSE(Shows(before, "RdmFlyPanel"));
  const json flying = Dump("flying.json");
  EXPECT_TRUE(flying["reward"]["fly"]["flying"]) << flying["reward"]["fly"];
  EXPECT_TRUE(Shows(flying, "RdmFlyPanel"));

  // The first definition (FlyPP2: one whole USD in the stand-in configuration) is on the fourth
  // card; the four answers are the configuration's.
  const json shuffled = Dump("shuffled.json");
  const json& cards = shuffled["reward"]["fly"]["chooseFour"]["cards"];
  ASSERT_EQ(cards.size(), 4u) << shuffled["reward"]["fly"];
  EXPECT_EQ(cards[3]["currency"], "USD");
  EXPECT_DOUBLE_EQ(cards[3]["value"].get<double>(), 1.0);
  int usd = 0, amazon = 0;
  for (const json& card : cards) {
    EXPECT_EQ(card["faceUp"], false);
    EXPECT_EQ(card["interactable"], true);
    usd += card["currency"] == "USD" ? 1 : 0;
    amazon += card["currency"] == "Amazon" ? 1 : 0;
  }
  EXPECT_EQ(usd, 2);
  EXPECT_EQ(amazon, 2);

  // The opened card's answer, exactly, reaches its balance and the labels.
  const std::string currency = cards[0]["currency"];
  const double value = cards[0]["value"];
  const double was = Dump("closed.json")["rdm"]["cash"][currency];
  const json paid = Dump("paid.json");
  EXPECT_NEAR(paid["rdm"]["cash"][currency].get<double>(), was + value, 1e-4) << currency;
  EXPECT_NEAR(paid["reward"]["display"][currency].get<double>(), was + value, 1e-4);
  EXPECT_EQ(paid["reward"]["fly"]["chooseFour"]["cards"][0]["faceUp"], true);
  EXPECT_EQ(paid["reward"]["fly"]["chooseFour"]["cards"][0]["interactable"], false);
  EXPECT_EQ(paid["reward"]["fly"]["chooseFour"]["cards"][1]["interactable"], true) << "the others can still be opened";
}

}  // namespace
