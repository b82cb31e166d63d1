// The headless QA scripts of the three prize modes (scripts/PrizeMode*.txt, the ones the game
// runs with --set reward.prize_mode=N) carried out by the game's script runner in the test's
// game scene: from the entry strip through a lucky draw (modes 1 and 2) or the gift detail's
// conditions (mode 3), with what they print checked against the balances.
#include "app/runtime/ScriptParser.h"
#include "app/runtime/ScriptRunner.h"
#include "app/runtime/StateDump.h"
#include "app/runtime/WorldScriptHost.h"
#include "platform/engine/Time.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UIScript.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prizescreens/PrizeScreensState.h"
#include "reward/wallet/RdmEntryCenterPanel.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "sdk/redeem/RdmApi.h"
#include "tests/reward/prizescreens/PrizeScene.h"
#include "ui/panels/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <variant>

namespace PrizeScreenTests {
namespace {

namespace fs = std::filesystem;

class PrizeScriptsTest : public PrizeScene {
 protected:
  void SetUp() override {
    PrizeScene::SetUp();
    // What the game's state dump shows of these layers (app/noteswipe registers the same).
    dump.SetSection("rdm", [] {
      json cash = json::object();
      for (const char* currency : {"USD", "Amazon", "GIFT"}) cash[currency] = RdmNS::RdmApi::GetCash(currency);
      return json{{"status", RdmNS::ToString(RdmNS::RdmApi::GetRdmStatus())}, {"cash", cash}};
    });
    dump.SetSection("ads", [this] {
      const auto* ads = PlovexNS::RdmSdkAdvertisement::instance();
      return json{{"rewardVideoReady", ads != nullptr && ads->HasRewardVideo()},
                  {"adOnShow", VideoShowing() ? json("rewarded") : json(nullptr)}};
    });
    dump.SetSection("prize", PrizeScreensState);
    Engine::UIScript::SetShownClassFinder([](std::string_view className) -> Engine::GameObject* {
      const auto* panels = Nubo::UIManager::TryInstance();
      Nubo::UIPanel* panel = panels != nullptr ? panels->FindPanel(className) : nullptr;
      return panel != nullptr && panel->isShowIng ? &panel->GetGameObject() : nullptr;
    });
    // The redeem facade shows the strip when the module opens from the attribution; the test's
    // module is opened directly.
    RdmEntryCenterPanel::ShowPanel();
    Run(0.1f);
  }
  void TearDown() override {
    Engine::UIScript::SetShownClassFinder({});
    PrizeScene::TearDown();
  }

  // Runs the script to its end; the printed lines by pointer.
  std::map<std::string, json> RunScript(const std::string& name) {
    std::ifstream in(fs::path(NOTESWIPE_SOURCE_DIR) / "tests/reward/prizescreens/scripts" / name);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = App::ParseScript(text);
    if (const auto* error = std::get_if<App::ScriptError>(&parsed)) {
      ADD_FAILURE() << name << " line " << error->line << ": " << error->message;
      return {};
    }
    App::WorldScriptHost host(dump, nullptr, [](std::string& error) {
      auto* ads = PlovexNS::RdmSdkAdvertisement::instance();
      if (ads == nullptr || !ads->HasRewardVideo()) {
        error = "no rewarded video is loaded";
        return false;
      }
      ads->ShowRewardVideo(PlovexNS::RdmSdkAdvertisement::Placement, [] {});
      return true;
    }, [](bool) {});
    std::ostringstream out;
    App::ScriptRunner runner(std::get<App::Script>(std::move(parsed)), host, out);
    App::ScriptStep step = App::ScriptStep::RunFrame;
    while ((step = runner.Step()) == App::ScriptStep::RunFrame) {
      WaitForTransfers();
      _world->RunFrame(Frame);
    }
    EXPECT_EQ(step, App::ScriptStep::Finished) << runner.Failure();
    std::map<std::string, json> printed;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      const auto equals = line.find(" = ");
      if (equals == std::string::npos) continue;
      // Later prints of one pointer get a number: "/rdm/cash#2".
      std::string key = line.substr(0, equals);
      while (printed.count(key) != 0) key += "#";
      printed[key] = json::parse(line.substr(equals + 3));
    }
    return printed;
  }

  App::StateDump dump;
};

// Mode 1: the draw ends on the collect prize panel of the stopped item's prize, whose pieces are
// in the GIFT balance.
TEST_F(PrizeScriptsTest, Mode1OpensTheCenterAndDrawsPieces) {
  PrizeCenterManager::Instance()->prizeMode = 1;
  SetCash(CurrencyName::GIFT, 2.f);
  const auto printed = RunScript("PrizeMode1.txt");
  ASSERT_EQ(printed.count("/prize/collect"), 1u);
  const json& collect = printed.at("/prize/collect");
  const int stopped = printed.at("/prize/luckyDraw/selectedItem").get<int>();
  EXPECT_EQ(collect["prize"], TestPrizes()[static_cast<std::size_t>(stopped)].name);
  // The draw is random; the one prize under an occasion the GIFT rules refuse shows no pieces.
  const float pieces = collect["pieces"].is_number() ? collect["pieces"].get<float>() : 0.f;
  EXPECT_EQ(collect["pieces"].is_number(), collect["prize"] != "Laptop") << collect;
  EXPECT_FLOAT_EQ(printed.at("/rdm/cash/GIFT#").get<float>(), printed.at("/rdm/cash/GIFT").get<float>() + pieces);
}

// Mode 2: the stopped item's offer, printed before the draw, is what its currency gained.
TEST_F(PrizeScriptsTest, Mode2OpensTheCenterAndDrawsAReward) {
  PrizeCenterManager::Instance()->prizeMode = 2;
  const auto printed = RunScript("PrizeMode2.txt");
  ASSERT_EQ(printed.count("/prize/luckyDraw/items"), 1u);
  const int stopped = printed.at("/prize/luckyDraw/selectedItem").get<int>();
  const json& item = printed.at("/prize/luckyDraw/items")[static_cast<std::size_t>(stopped)];
  const std::string currency = item["currency"];
  const float offer = item["offer"].is_number() ? item["offer"].get<float>() : 0.f;
  EXPECT_NEAR(printed.at("/rdm/cash#")[currency].get<float>() - printed.at("/rdm/cash")[currency].get<float>(), offer,
              1e-4f);
}

// Mode 3: the ads condition goes from 0/2 to 2/2 with two reward ads.
TEST_F(PrizeScriptsTest, Mode3OpensTheGiftDetailWhoseConditionsFollowPlay) {
  PrizeCenterManager::Instance()->prizeMode = 3;
  const auto printed = RunScript("PrizeMode3.txt");
  ASSERT_EQ(printed.count("/prize/giftDetail#"), 1u);
  EXPECT_EQ(printed.at("/prize/giftDetail")["conditions"][1]["progress"], "0/2");
  EXPECT_EQ(printed.at("/prize/giftDetail#")["conditions"][1]["progress"], "2/2");
  EXPECT_EQ(printed.at("/prize/giftDetail#")["redeemInteractable"], true);
}

}  // namespace
}  // namespace PrizeScreenTests
