// What the player sees of the stack and the floating texts, checked by pixel on the drawn game:
// the level number reads on every skin, the lower notes follow the stack's skin, a ten-times boost
// keeps its special skin to the end, and a ten-times swipe's text looks unlike a plain tap's.
// The pictures are written to <build>/screenshots for looking at.
#include "GameShots.h"
#include "SwipeGame.h"

#include "game/core/GameAssetsConfig.h"
#include "game/core/TxtMoveableCtrl.h"
#include "game/views/RealMoneyView.h"
#include "platform/engine/SceneSource.h"
#include "platform/json/JsonMapper.h"
#include "platform/store/AtomicFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using GameTests::Frame;
using GameTests::PixelBox;
using GameTests::Rgb;
using GameTests::Shots;
using GameTests::SwipeGame;

class GameLookTest : public ::testing::Test {
 protected:
  GameLookTest() : folder(GameTests::TestFolder("look")) {
    Engine::Log::SetStderr(false);
    Engine::Log::ClearRecent();
  }
  ~GameLookTest() override {
    Engine::Time::SetTimeScale(1.f);
    Engine::Log::SetStderr(true);
  }
  void PutRecord(const PlayerInfo& info) const {
    ASSERT_TRUE(Engine::AtomicFile::Write(folder / DataManager::FileName, Engine::Json::ToJsonText(info)));
  }
  static RealMoneyView& Stack() { return *SwipeGame::Root().realMoneyView.Get(); }
  // Shows a skin on the stack: a stage skin by number, a special one by name.
  static void ShowSkin(const std::string& skin) {
    RealMoneyView& stack = Stack();
    stack.ResetBeforeSkin();
    if (skin.size() == 1) {
      stack.SetRealMoneyTexture(skin[0] - '0');
      return;
    }
    for (int i = 0; i < 200 && stack.strCurrSprite != skin; ++i) stack.SetRealMoneyTexOnClickX10();
    ASSERT_EQ(stack.strCurrSprite, skin);
  }

  std::filesystem::path folder;
};

// Contrast of the level number with the number field it is drawn on, for each of the ten skins:
// the pixels the label adds (drawn with and without its text) against what is under them.
TEST_F(GameLookTest, TheLevelNumberReadsOnEverySkin) {
  SwipeGame g(folder);
  Shots shots;
  ASSERT_TRUE(g.StartUntilPlayable());
  Engine::Text& label = *Stack().txtRealMoneyNum.Get();
  const PixelBox box = Shots::BoxOf(label.GetGameObject());
  for (const std::string skin : {"1", "2", "3", "4", "5", "6", "7", "Gold", "Cow", "Star"}) {
    SCOPED_TRACE(skin);
    ShowSkin(skin);
    label.SetText("88");
    const Frame with = shots.Draw();
    shots.Save("game-skin-" + skin + ".png");
    label.SetText("");
    const Frame without = shots.Draw();
    const GameTests::Difference number = GameTests::Compare(with, without, box);
    ASSERT_GT(number.pixels, 300) << "the number is drawn";
    EXPECT_GE(GameTests::Contrast(number.with, number.without), 4.5);
  }
}

// The notes under the top one (and the shadow) take the stack's skin: the pixels they add beside
// the top note have that skin's colour, not stage 1's green.
TEST_F(GameLookTest, TheLowerNotesFollowTheStacksSkin) {
  // The game scene with its lower notes and shadow given to the stack view.
  const auto scenes = folder / "scenes";
  std::filesystem::create_directories(scenes);
  const auto built = std::filesystem::path(NOTESWIPE_BINARY_DIR) / "data/scenes";
  std::filesystem::copy_file(built / "Start.json", scenes / "Start.json");
  nlohmann::ordered_json scene = nlohmann::ordered_json::parse(std::ifstream(built / "GameMain.json"));
  bool patched = false;
  const std::function<void(nlohmann::ordered_json&)> patch = [&](nlohmann::ordered_json& node) {
    if (node.is_object()) {
      if (node.value("type", "") == "RealMoneyView") {
        node["fields"]["stackImages"] =
            nlohmann::ordered_json::array({{{"ref", "GameCanvas/RealMoneyParent/UnderNote2"}},
                                           {{"ref", "GameCanvas/RealMoneyParent/UnderNote1"}},
                                           {{"ref", "GameCanvas/StackShadow"}}});
        patched = true;
      }
      for (auto& item : node.items()) patch(item.value());
    } else if (node.is_array()) {
      for (auto& value : node) patch(value);
    }
  };
  patch(scene);
  ASSERT_TRUE(patched);
  std::ofstream(scenes / "GameMain.json") << scene.dump(1);

  PlayerInfo info;
  info.realMoneyIndex = 2;
  PutRecord(info);
  SwipeGame g(folder);
  Engine::SceneManager::SetSceneSource(std::make_shared<Engine::FolderSceneSource>(scenes));
  Shots shots;
  ASSERT_TRUE(g.StartUntilPlayable());
  Engine::GameObject& under1 = *Engine::GameObject::Find("GameCanvas/RealMoneyParent/UnderNote1");
  Engine::GameObject& under2 = *Engine::GameObject::Find("GameCanvas/RealMoneyParent/UnderNote2");
  const Engine::GameObject& shadow = *Engine::GameObject::Find("GameCanvas/StackShadow");
  const PixelBox stack = Shots::BoxOf(*Engine::GameObject::Find("GameCanvas/RealMoneyParent/RealMoney"));
  const PixelBox around{stack.x0 - 20, stack.y0 - 20, stack.x1 + 20, stack.y1 + 20};

  struct SkinCase {
    const char* skin;
    const char* name;
    bool (*tinted)(Rgb);
  };
  const SkinCase cases[] = {
      {"2", "blue", [](Rgb c) { return c.b > c.g + 15 && c.b > c.r + 15; }},
      {"5", "red", [](Rgb c) { return c.r > c.g + 15 && c.r > c.b + 15; }},
      {"Star", "navy", [](Rgb c) { return c.b > c.g + 10 && c.b > c.r + 10; }},
  };
  for (const SkinCase& c : cases) {
    SCOPED_TRACE(c.skin);
    if (std::string(c.skin) != "2") ShowSkin(c.skin);
    EXPECT_EQ(Stack().strCurrSprite, c.skin);
    EXPECT_TRUE(shadow.GetComponent<Engine::Image>()->Sprite() == Stack().currSprite)
        << "the shadow has the note's shape";
    const Frame with = shots.Draw();
    shots.Save(std::string("game-under-notes-") + c.skin + ".png");
    under1.SetActive(false);
    under2.SetActive(false);
    const Frame without = shots.Draw();
    under1.SetActive(true);
    under2.SetActive(true);
    const GameTests::Difference notes = GameTests::Compare(with, without, around);
    ASSERT_GT(notes.pixels, 200) << "the lower notes show beside the top one";
    EXPECT_TRUE(c.tinted(notes.with)) << "lower notes look " << notes.with.r << "," << notes.with.g << ","
                                      << notes.with.b << ", not " << c.name;
  }
}

// Armed special skin, then the ten-times prop: the boost's first swipe uses the special swipe and
// resets the counter, but the stack keeps a special skin until the prop ends.
TEST_F(GameLookTest, ATenTimesBoostKeepsItsSpecialSkinToTheEnd) {
  PlayerInfo info;
  info.giftBoxLv = 50;
  info.disNextLevelAmount = 100000;
  PutRecord(info);
  SwipeGame g(folder);
  Shots shots;
  ASSERT_TRUE(g.StartUntilPlayable());
  const PixelBox stack = Shots::BoxOf(*Engine::GameObject::Find("GameCanvas/RealMoneyParent/RealMoney"));
  const Frame stageSkin = shots.Draw();

  g.TapTimes("RealMoney", 10);
  g.game.Frames(1);
  ASSERT_TRUE(SwipeGame::Root().IsSpecial());
  ASSERT_TRUE(Stack().SkinIsGold());
  g.Tap("btnX10");
  ASSERT_TRUE(
      g.RunUntil([] { return SwipeGame::Root().IsClickX10() && !SwipeGame::FormShown("CountDownUIForm"); }, 4.f));
  const std::vector<std::string_view> specials(GameAssetsConfig::SpecialMoneyes.begin(),
                                               GameAssetsConfig::SpecialMoneyes.end());
  for (int i = 0; i < 5; ++i) {
    g.Tap("RealMoney");
    EXPECT_TRUE(Stack().SkinIsGold()) << "swipe " << i;
    EXPECT_TRUE(std::find(specials.begin(), specials.end(), Stack().strCurrSprite) != specials.end())
        << "swipe " << i << " shows skin " << Stack().strCurrSprite;
  }
  EXPECT_FALSE(SwipeGame::Root().IsSpecial());
  EXPECT_EQ(SwipeGame::Root().CurrSwipeTimes(), 4) << "the special swipe reset the counter";
  // Once the swiped notes, waves and texts are gone, the stack alone shows the special skin.
  g.game.Seconds(2.2f);
  ASSERT_TRUE(SwipeGame::Root().IsClickX10());
  shots.Draw();
  shots.Save("game-boost-skin.png");
  EXPECT_GT(shots.Draw().MeanDifference(stageSkin, stack), 25.0) << "not the stage skin";

  ASSERT_TRUE(g.RunUntil([] { return !SwipeGame::Root().IsClickX10(); }, 4.f));
  g.game.Seconds(2.2f);
  EXPECT_FALSE(Stack().SkinIsGold());
  EXPECT_LT(shots.Draw().MeanDifference(stageSkin, stack), 5.0) << "the stage skin is back";
}

// The level-up price reads as the balance does: its number format and the money's own coin, in
// colour once the price can be paid.
TEST_F(GameLookTest, ThePriceReadsInTheBalancesMoney) {
  PlayerInfo info;
  info.moneySum = 25000;
  info.moneyValueLv = 14;  // the next level costs 14 x 14 x 60 = 11760
  PutRecord(info);
  SwipeGame g(folder);
  Shots shots;
  ASSERT_TRUE(g.StartUntilPlayable());
  const Engine::GameObject& hud = *Engine::GameObject::Find("GameUIForm");
  EXPECT_EQ(hud.FindChild("BtnView/btnUp/txtPay")->GetComponent<Engine::Text>()->GetText(), "11.76K");
  EXPECT_EQ(hud.FindChild("TopBar/MoneySum")->GetComponent<Engine::Text>()->GetText(), "25.00K");
  const Engine::GameObject& priceCoin = *hud.FindChild("BtnView/btnUp/Coin");
  const Engine::GameObject& balanceCoin = *hud.FindChild("TopBar/MoneyCoin");
  ASSERT_NE(priceCoin.GetComponent<Engine::Image>()->Sprite(), nullptr);
  EXPECT_TRUE(priceCoin.GetComponent<Engine::Image>()->Sprite() == balanceCoin.GetComponent<Engine::Image>()->Sprite());
  const Frame frame = shots.Draw();
  shots.Save("game-price.png");
  const Rgb coin = frame.Mean(Shots::BoxOf(priceCoin).Middle(0.5));
  EXPECT_GT(coin.r, 170);
  EXPECT_GT(coin.r, coin.b + 80) << "a gold coin, not greyed";
}

// At level 10 a plain tap floats "X10" too: the ten-times swipe's "X10" is drawn differently.
TEST_F(GameLookTest, ATenTimesSwipesTextLooksUnlikeAPlainTapsAtLevelTen) {
  PlayerInfo info;
  info.giftBoxLv = 50;
  info.moneyValueLv = 10;
  info.disNextLevelAmount = 100000;
  PutRecord(info);
  SwipeGame g(folder);
  Shots shots;
  ASSERT_TRUE(g.StartUntilPlayable());
  // The text of the latest swipe: the active one that has risen least.
  const auto latestText = []() -> TxtMoveableCtrl* {
    TxtMoveableCtrl* latest = nullptr;
    for (TxtMoveableCtrl* text :
         Engine::GameObject::Find("GameCanvas/TxtParent")->GetComponentsInChildren<TxtMoveableCtrl>()) {
      if (latest == nullptr || text->rt->AnchoredPosition().y < latest->rt->AnchoredPosition().y) latest = text;
    }
    return latest;
  };
  // What the text adds to the picture: its glyphs' colour and how many pixels they cover.
  const auto drawnText = [&](const std::string& name) {
    TxtMoveableCtrl* text = latestText();
    EXPECT_NE(text, nullptr);
    if (text == nullptr) return GameTests::Difference{};
    Engine::Text& label = *text->txtMoney.Get();
    EXPECT_EQ(label.GetText(), "X10");
    const PixelBox box = Shots::BoxOf(text->GetGameObject());
    const Frame with = shots.Draw();
    shots.Save(name);
    const std::string shown = label.GetText();
    label.SetText("");
    const Frame without = shots.Draw();
    label.SetText(shown);
    return GameTests::Compare(with, without, {box.x0 - 20, box.y0 - 30, box.x1 + 20, box.y1 + 30});
  };

  g.Tap("RealMoney");
  const GameTests::Difference plain = drawnText("game-text-plain.png");
  g.game.Seconds(1.2f);
  g.Tap("btnX10");
  ASSERT_TRUE(
      g.RunUntil([] { return SwipeGame::Root().IsClickX10() && !SwipeGame::FormShown("CountDownUIForm"); }, 4.f));
  g.Tap("RealMoney");
  const GameTests::Difference boosted = drawnText("game-text-ten-times.png");

  ASSERT_GT(plain.pixels, 200);
  ASSERT_GT(boosted.pixels, 200);
  const double colours = GameTests::Distance(plain.with, boosted.with);
  const double sizes = static_cast<double>(boosted.pixels) / plain.pixels;
  EXPECT_TRUE(colours > 60 || sizes > 1.4 || sizes < 0.7) << "colour distance " << colours << ", pixel ratio " << sizes;
}

}  // namespace
