// The cards against the real redeem module opened by the facade from the stand-in service: the
// task targets each open copies from the items' conditions, the card made for an item without a
// configuration, cash completeness in whole units, the redeemed flag, and the shipped data.
#include "tests/reward/cards/CardScene.h"

#include "reward/cards/RdmRedeemCardConfig.h"
#include "sdk/redeem/RdmAchievementManager.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CardTests::CardScene;
using CardTests::Condition;
using CardTests::Items;
using CardTests::json;
using CardTests::Stored;

// The shipped configuration changed: the first USD card asks for 3 days and 20 videos, the
// second is worth 10.5, a fourth item "paypal_200" has no card configuration, and the first
// Amazon card asks for 12 videos.
json TestConfig() {
  // Each call parses the file anew, so a test's changes never reach another test. The usd
  // reference points into this copy, and the edits through it change the returned configuration.
  json config = CardTests::ShippedRedeemConfig();
  json& usd = Items(config, "USD");
  usd[0]["item_conditions"] = json::array({Condition("active_day", 3), Condition("show_ad_number", 20)});
  // A fraction, to show that the card's cash target is cut to whole units: 10.5 counts as 10.
  usd[1]["value"] = "10.5";
  // The shipped list has three items, so this one gets index 3. Both active_day and lucky_streak
  // end up on the task that counts days, and their different values, 2 and 9, show which one wins.
  usd.push_back({{"item_name", "paypal_200"},
                 {"value", "200"},
                 {"item_conditions", json::array({Condition("active_day", 2), Condition("show_ad_number", 7),
                                                  Condition("cp_level", 4), Condition("lucky_streak", 9)})}});
  Items(config, "Amazon")[0]["item_conditions"][1] = Condition("show_ad_number", 12);
  return config;
}

// The stored task of that id.
json StoredTask(const std::string& id) {
  // Reads the saved text and not the live tasks, so a target that was changed but not saved shows
  // its old value here.
  for (const json& task : Stored(RdmTaskManager::TaskJsonPrefKey)) {
    if (task["id"] == id) return task;
  }
  // Becomes a JSON null. Asking it for "targetCount" gives null again, so a missing task fails the
  // comparison and does not throw.
  return nullptr;
}

// The warnings and errors the card and task managers logged.
std::vector<std::string> Complaints() {
  // Filtered by the managers' names, so warnings from other parts of the scene do not disturb the
  // counts the tests make.
  std::vector<std::string> lines;
  for (const Engine::LogEntry& entry : Engine::Log::Recent()) {
    const bool complaint = entry.level == Engine::LogLevel::Warning || entry.level == Engine::LogLevel::Error;
    const bool ours = entry.text.find("RdmRedeemCardConfigManager") != std::string::npos ||
                      entry.text.find("RdmTaskManager") != std::string::npos;
    if (complaint && ours) lines.push_back(entry.text);
  }
  return lines;
}

// Writes the balance straight into the module's store. It replaces the old amount and does not add
// to it, so cases can follow one another in any order.
void SetCash(const char* currency, float value) {
  RdmNS::RdmStore::SetFloat(RdmNS::RdmAchievementManager::GetCurrencyKey(currency), value);
}

class CardModelTest : public CardScene {
 protected:
  // The service has to come first: StartService hands the module its server address and data
  // folder, which it needs once the scene starts it. On return the facade has heard the open and
  // the cards are up to date.
  void OpenWith(const json& config) {
    StartService(config);
    StartScene();
    WaitForOpen();
  }
};

// The targets come from the service's conditions and replace those of the shipped task data, both
// in the live tasks and in the stored text.
TEST_F(CardModelTest, EveryOpenCopiesTheConditionValuesIntoTheCardTasksAndSavesThem) {
  OpenWith(TestConfig());
  const RdmRedeemCardConfig* card = Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 0);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->taskGroupConfig.id, "USD_0");
  EXPECT_EQ(RdmTaskManager::GetTask("USD_0_ActiveDay").targetCount, 3);
  EXPECT_EQ(RdmTaskManager::GetTask("USD_0_WatchVideo").targetCount, 20);
  // The changed item has only day and video conditions, so the level target of 5 from the task
  // data must survive.
  EXPECT_EQ(RdmTaskManager::GetTask("USD_0_PassLevel").targetCount, 5) << "no cp_level condition: left alone";
  EXPECT_EQ(StoredTask("USD_0_ActiveDay")["targetCount"], 3);
  EXPECT_EQ(StoredTask("USD_0_WatchVideo")["targetCount"], 20);
  // Amazon too.
  EXPECT_EQ(RdmTaskManager::GetTask("Amazon_0_WatchVideo").targetCount, 12);
  EXPECT_EQ(StoredTask("Amazon_0_WatchVideo")["targetCount"], 12);

  // The editor's value stands only until an open: a target changed since is set back by the next.
  RdmTaskManager::GetTask("USD_0_WatchVideo").targetCount = 99;
  // Called directly because the module opens only once a process; this is the same update that an
  // open brings.
  Cards().UpdateTaskTarget(CurrencyName::USD);
  EXPECT_EQ(RdmTaskManager::GetTask("USD_0_WatchVideo").targetCount, 20);
}

TEST_F(CardModelTest, AnItemWithoutACardGetsOneMadeFromItsOwnConditionsWithAWarning) {
  StartService(TestConfig());
  StartScene();
  // No frame has run since the scene was made, so the service's item list has not arrived yet.
  EXPECT_EQ(Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 3), nullptr) << "no such item before the open";
  WaitForOpen();

  const RdmRedeemCardConfig* card = Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 3);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->currencyName, CurrencyName::USD);
  EXPECT_EQ(card->itemIndex, 3);
  EXPECT_EQ(card->taskGroupConfig.id, "Item_USD_3");
  // One task per type in the conditions' order; "lucky_streak" counts days and, coming last,
  // sets the days' target.
  std::vector<std::string> ids;
  // The order is checked too: a task takes its place from the first condition of its type. The
  // late lucky_streak changes the days' target but not the order.
  for (const RdmTaskConfig& sub : card->taskGroupConfig.subTaskConfigs) ids.push_back(sub.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"Item_USD_3_ActiveDay", "Item_USD_3_WatchVideo", "Item_USD_3_PassLevel"}));
  EXPECT_EQ(RdmTaskManager::GetTask("Item_USD_3_ActiveDay").targetCount, 9);
  EXPECT_EQ(RdmTaskManager::GetTask("Item_USD_3_WatchVideo").targetCount, 7);
  EXPECT_EQ(RdmTaskManager::GetTask("Item_USD_3_PassLevel").targetCount, 4);
  EXPECT_EQ(RdmTaskManager::GetTask("Item_USD_3_WatchVideo").affiliation, RdmTaskAffiliation::SubTask);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Warning, "\"paypal_200\" (USD 3) without a card"));
  // The one complaint is the warning for "paypal_200" checked above.
  EXPECT_EQ(Complaints().size(), 1u) << "the configured cards need no warning";
  EXPECT_EQ(StoredTask("Item_USD_3_WatchVideo")["targetCount"], 7) << "saved with the open";

  // Its tasks count like configured ones, and the card reads them.
  RdmTaskManager::Instance()->AddTaskCount(RdmTaskType::WatchVideo, 7);
  // AddTaskCount works by type, so a task made at run time has to be registered with the task
  // manager to be reached.
  EXPECT_EQ(RdmTaskManager::GetTask("Item_USD_3_WatchVideo").currentCount, 7);
  // Cash 200, level 4 and the 7 videos above meet all but the days, so the next check fails on
  // that condition alone.
  SetCash("USD", 200);
  RdmNS::RdmApi::SetLevel(4);
  EXPECT_FALSE(card->IsComplete()) << "one active day of nine";
  // Written into the module's store without telling the card, which must read the counter anew
  // when it is asked.
  RdmNS::RdmStore::SetInt(RdmNS::RdmAchievementManager::ACTIVE_DAY, 9);
  EXPECT_TRUE(card->IsComplete());

  // A second open makes no second card or task.
  Cards().UpdateTaskTarget(CurrencyName::USD);
  // The same address as before: a repeated update keeps the existing card, so a pointer held by a
  // caller still names it.
  EXPECT_EQ(Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 3), card);
  EXPECT_EQ(Complaints().size(), 1u) << "no refusal";
}

// An open normally triggers the card update, but it is not repeated for managers made later. They
// have to find the module already open and do the work as they start.
TEST_F(CardModelTest, AManagerMadeAfterTheOpenMakesItsCardsAndTargetsAtOnce) {
  OpenWith(TestConfig());
  RdmTaskManager::Instance()->AddTaskCount(RdmTaskType::WatchVideo, 2);
  // A wrong target is saved on purpose. The new task manager loads 99 from the store, so the 20
  // checked below can come only from the new card manager's update.
  RdmTaskManager::GetTask("USD_0_WatchVideo").targetCount = 99;
  RdmTaskManager::Instance()->SaveTask();
  // A reloaded scene: new task and card managers while the module stays open (it opens once a
  // process, so no open follows).
  for (Engine::Component* manager :
       {static_cast<Engine::Component*>(&Cards()), static_cast<Engine::Component*>(RdmTaskManager::Instance())}) {
    // Both pointers were taken before the loop, so destroying the card manager does not affect
    // finding the second. The old instances must be gone before new ones are made.
    Engine::GameObject::DestroyImmediate(Engine::Handle<Engine::GameObject>(&manager->GetGameObject()));
  }
  // The task manager comes first, because the card manager looks up its task groups there and
  // refuses cards without it.
  Shipped("RdmTaskManager");
  Shipped("RdmRedeemCardConfigManager");

  const RdmRedeemCardConfig* made = Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 3);
  ASSERT_NE(made, nullptr) << testing::PrintToString(Complaints());
  EXPECT_EQ(RdmTaskManager::GetTask("USD_0_WatchVideo").targetCount, 20);
  // The task is not in the shipped data, so its count of 2 has to be matched up with the task made
  // again under the same id.
  EXPECT_EQ(RdmTaskManager::GetTask("Item_USD_3_WatchVideo").currentCount, 2) << "its stored progress";
  RdmTaskManager::Instance()->AddTaskCount(RdmTaskType::WatchVideo, 1);
  EXPECT_EQ(RdmTaskManager::GetTask("Item_USD_3_WatchVideo").currentCount, 3) << "and it counts on";
}

// Balance and price are both cut to whole units before they are compared. For the price 10.5 the
// target is 10, so a balance of 10.2 completes the card, while 9.99 counts as 9 and does not.
TEST_F(CardModelTest, CashIsCompleteInWholeUnitsAndARedeemedCardReadsComplete) {
  OpenWith(TestConfig());
  const RdmRedeemCardConfig& ten = *Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 0);
  const RdmRedeemCardConfig& tenAndAHalf = *Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 1);
  // The balance to set, with the count and completeness it should give; the target is 10 for both
  // cards.
  struct Case {
    const RdmRedeemCardConfig* card;
    float balance;
    int current;
    bool complete;
  };
  const Case cases[] = {
      {&ten, 9.99f, 9, false},         {&ten, 10.f, 10, true},         {&ten, 10.01f, 10, true},
      {&tenAndAHalf, 10.2f, 10, true}, {&tenAndAHalf, 9.99f, 9, false}, {&ten, 0.f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("card " + std::to_string(c.card->itemIndex) + ", balance " + std::to_string(c.balance));
    SetCash("USD", c.balance);
    // Made fresh from the current balance, so it has to be asked for again after each SetCash.
    const RdmTask task = c.card->DefaultTask();
    EXPECT_EQ(task.type, RdmTaskType::Cash);
    EXPECT_EQ(task.targetCount, 10);
    EXPECT_EQ(task.currentCount, c.current);
    EXPECT_EQ(c.card->IsCashComplete(), c.complete);
  }

  // Redeemed: the flag under "RedeemStatusUSD0", and the cash task reads full whatever the
  // balance; the other cards keep theirs.
  SetCash("USD", 0.f);
  EXPECT_FALSE(ten.IsRedeemed());
  ten.SetToRedeemed();
  EXPECT_EQ(Engine::Prefs::GetInt("RedeemStatusUSD0"), 1);
  EXPECT_TRUE(ten.IsRedeemed());
  // The balance is 0 here, so the full count of 10 comes from the redeemed flag alone.
  EXPECT_EQ(ten.DefaultTask().currentCount, 10);
  EXPECT_TRUE(ten.IsCashComplete());
  EXPECT_FALSE(tenAndAHalf.IsRedeemed());
  EXPECT_EQ(tenAndAHalf.DefaultTask().currentCount, 0);
  // The second card's flag has its own key, ending in its index, and it takes exactly 1 to count
  // as redeemed.
  Engine::Prefs::SetInt("RedeemStatusUSD1", 2);
  EXPECT_FALSE(tenAndAHalf.IsRedeemed()) << "only 1 means redeemed";
}

// One input changes at a time, so each check depends on a single condition. Completeness is worked
// out on each call and can be lost again.
TEST_F(CardModelTest, ACardIsCompleteWhenItsCashAndEverySubTaskAre) {
  OpenWith(TestConfig());
  const RdmRedeemCardConfig& card = *Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 0);
  // Level 5 and three days meet two of the three sub tasks, which leaves the videos to decide.
  RdmNS::RdmApi::SetLevel(5);
  RdmNS::RdmStore::SetInt(RdmNS::RdmAchievementManager::ACTIVE_DAY, 3);
  RdmTaskManager::Instance()->AddTaskCount(RdmTaskType::WatchVideo, 19);
  SetCash("USD", 10.f);
  EXPECT_TRUE(card.IsCashComplete());
  EXPECT_FALSE(card.IsComplete()) << "19 of 20 videos";
  RdmTaskManager::Instance()->AddTaskCount(RdmTaskType::WatchVideo, 1);
  EXPECT_TRUE(card.IsComplete());
  // One day fewer than the target undoes the completeness just reached, so no earlier result is
  // kept.
  RdmNS::RdmStore::SetInt(RdmNS::RdmAchievementManager::ACTIVE_DAY, 2);
  EXPECT_FALSE(card.IsComplete()) << "days are read from the module's counter";
  RdmNS::RdmStore::SetInt(RdmNS::RdmAchievementManager::ACTIVE_DAY, 3);
  // 9.5 counts as 9 whole units against a target of 10.
  SetCash("USD", 9.5f);
  EXPECT_FALSE(card.IsComplete()) << "tasks done, cash not";
}

// Guards three sets of shipped data that must agree: the service's items, the cards and the task
// groups. Adding an item or a condition to one of them without the others fails here.
TEST_F(CardModelTest, TheShippedCardsCoverEveryItemOfTheShippedConfigurationWithTheirTaskGroups) {
  OpenWith(CardTests::ShippedRedeemConfig());
  // Empty means that no card was refused and none had to be made for an item without one.
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
  for (const CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon}) {
    const std::vector<RdmNS::RdmItem> items = RdmSdkManager::GetAllItems(currency);
    ASSERT_EQ(items.size(), 3u);
    for (std::int32_t i = 0; i < 3; ++i) {
      const std::string group = std::string(ToName(currency)) + "_" + std::to_string(i);
      SCOPED_TRACE(group);
      const RdmRedeemCardConfig* card = Cards().GetRdmRedeemCardConfig(currency, i);
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->taskGroupConfig.id, group);
      // The card's group is compared with the task manager's own entry, so that both hold the same
      // sub tasks in the same order.
      const RdmTaskGroup* configured = RdmTaskManager::Instance()->GetTaskGroup(group);
      ASSERT_NE(configured, nullptr);
      ASSERT_EQ(card->taskGroupConfig.subTaskConfigs.size(), configured->subTaskConfigs.size());
      // Conditions and sub tasks are paired by position below, so their counts must match before
      // the loop indexes them.
      ASSERT_EQ(card->taskGroupConfig.subTaskConfigs.size(), items[i].conditions.size());
      for (std::size_t c = 0; c < items[i].conditions.size(); ++c) {
        const std::string& id = card->taskGroupConfig.subTaskConfigs[c].id;
        EXPECT_EQ(id, configured->subTaskConfigs[c].id);
        EXPECT_EQ(RdmTaskManager::GetTask(id).targetCount, items[i].conditions[c].value) << id;
      }
    }
  }
  // Index 3 is one past the shipped items, and GIFT has no card at all; both give null.
  EXPECT_EQ(Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 3), nullptr);
  EXPECT_EQ(Cards().GetRdmRedeemCardConfig(CurrencyName::GIFT, 0), nullptr);
}

// Bad data is caught at two levels: the field reader drops the whole list for a malformed entry,
// while the manager drops single cards that are well formed but clash or name an unknown group.
TEST_F(CardModelTest, BadCardDataIsLoggedAndSkipped) {
  StartService();
  // Without the ads module nothing opens, so the cards come from the template's field alone.
  StartScene(false);
  // The shipped manager has to go, so that Cards() finds the one each case makes.
  Engine::GameObject::DestroyImmediate(Engine::Handle<Engine::GameObject>(&Cards().GetGameObject()));
  // Builds a manager from a template with only the given list in its field. The log is cleared
  // first, so each case sees its own messages, and the object is returned for the caller to
  // destroy.
  const auto manager = [](const json& cards) {
    Engine::Log::ClearRecent();
    const json root = {{"name", "Cards"},
                       {"components", json::array({{{"type", "RdmRedeemCardConfigManager"},
                                                    {"fields", {{"rdmRedeemCardConfigs", cards}}}}})}};
    Engine::GameObject& object = Instantiate("Cards", json{{"root", root}}.dump());
    return &object;
  };
  const json usd0 = {{"currencyName", "USD"}, {"itemIndex", 0}, {"taskGroupConfig", "USD_0"}};

  // Entries the field reader refuses: the whole field is logged and left empty.
  const std::pair<json, std::string> fieldCases[] = {
      {json::array({{{"currencyName", "EUR"}, {"itemIndex", 0}, {"taskGroupConfig", "USD_0"}}}),
       "item 0: \"currencyName\": \"EUR\" names no currency"},
      {json::array({usd0, {{"currencyName", "USD"}, {"itemIndex", -1}, {"taskGroupConfig", "USD_1"}}}),
       "item 1: \"itemIndex\" is not an index"},
      {json::array({{{"currencyName", "USD"}, {"itemIndex", 0}}}), "item 0: \"taskGroupConfig\" is missing"},
      {json::array({{{"currencyName", "USD"}, {"itemIndex", 0}, {"taskGroupConfig", ""}}}),
       "item 0: \"taskGroupConfig\" is empty"},
      {json::array({{{"currencyName", "USD"}, {"itemIndex", 0}, {"taskGroupConfig", "USD_0"}, {"value", 5}}}),
       "item 0: \"value\" is no member"},
      {json{{"currencyName", "USD"}}, "expected a list"},
  };
  for (const auto& [cards, error] : fieldCases) {
    SCOPED_TRACE(error);
    Engine::GameObject* object = manager(cards);
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "field 'rdmRedeemCardConfigs': " + error));
    // The second case holds a valid USD 0 as well, and that is lost with the rest of the list.
    EXPECT_EQ(Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 0), nullptr);
    // Destroyed before the next round, so that its manager becomes the instance Cards() returns.
    Engine::GameObject::DestroyImmediate(Engine::Handle<Engine::GameObject>(object));
  }

  // Entries the manager refuses: that card alone is skipped, the first of a pair kept.
  Engine::GameObject* object = manager(json::array(
      {usd0, {{"currencyName", "USD"}, {"itemIndex", 0}, {"taskGroupConfig", "USD_1"}},
       {{"currencyName", "USD"}, {"itemIndex", 1}, {"taskGroupConfig", "NoSuchGroup"}},
       {{"currencyName", "Amazon"}, {"itemIndex", 0}, {"taskGroupConfig", "Amazon_0"}}}));
  EXPECT_TRUE(Engine::Log::RecentContains(
      Engine::LogLevel::Error, "the card USD 0 is refused: an earlier card has the same currency and index"));
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error,
                                          "the card USD 1 is refused: the task manager has no group \"NoSuchGroup\""));
  ASSERT_NE(Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 0), nullptr);
  // The repeated entry named "USD_1", so this id shows that the first one was kept and not
  // overwritten.
  EXPECT_EQ(Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 0)->taskGroupConfig.id, "USD_0");
  EXPECT_EQ(Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 1), nullptr);
  // This entry stands behind two refused ones, so a refusal must not end the reading of the list.
  EXPECT_NE(Cards().GetRdmRedeemCardConfig(CurrencyName::Amazon, 0), nullptr);
  Engine::GameObject::DestroyImmediate(Engine::Handle<Engine::GameObject>(object));

  // Without a task manager no group can be found.
  Engine::GameObject::DestroyImmediate(
      Engine::Handle<Engine::GameObject>(&RdmTaskManager::Instance()->GetGameObject()));
  // The same entry was accepted above, so only the missing task manager can be the reason for its
  // refusal.
  manager(json::array({usd0}));
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "the card USD 0 is refused: no RdmTaskManager"));
  EXPECT_EQ(Cards().GetRdmRedeemCardConfig(CurrencyName::USD, 0), nullptr);
}

}  // namespace
