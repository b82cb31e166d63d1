// Configurations: refused ones, the scene-data form, and the shipped template against the
// stand-in's redeem configuration.
#include "platform/engine/Assets.h"
#include "tests/reward/tasks/TaskFixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace RewardTaskTests {
namespace {

TEST_F(TaskFixture, ATargetBelowOneOrARepeatedIdIsRefusedWithAnErrorAndAGroupNamingARefusedTaskToo) {
  // The second "Good" differs from the first in type, target and affiliation, so the checks below
  // can tell which of the two was kept.
  const json tasks = json::array({Task("Zero", "WatchVideo", 0), Task("Negative", "PassLevel", -3, "SubTask"),
                                  Task("Good", "WatchVideo", 2), Task("Good", "ActiveDay", 9, "SubTask")});
  // G1 lists a good task before the refused one, and a single refused task still costs the whole
  // group. The second G2 is empty, so the size of 1 checked below shows that the first stood.
  const json groups = json::array({json{{"id", "G1"}, {"subTaskConfigs", json::array({"Good", "Negative"})}},
                                   json{{"id", "G2"}, {"subTaskConfigs", json::array({"Good"})}},
                                   json{{"id", "G2"}, {"subTaskConfigs", json::array()}},
                                   json{{"id", "G3"}, {"subTaskConfigs", json::array({"Missing"})}}});
  RdmTaskManager& manager = StartApp(Fields(tasks, groups));
  for (const char* text :
       {"\"Zero\" is refused: its target 0 is below 1", "\"Negative\" is refused: its target -3",
        "\"Good\" is refused: an earlier configuration has the same id", "\"G1\" is refused: its task \"Negative\"",
        "\"G2\" is refused: an earlier group", "\"G3\" is refused: its task \"Missing\""}) {
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, text)) << text;
  }
  // The two lookups report a miss differently: GetTask throws, while GetTaskGroup returns null.
  EXPECT_THROW(RdmTaskManager::GetTask("Zero"), std::out_of_range);
  EXPECT_THROW(RdmTaskManager::GetTask("Negative"), std::out_of_range);
  EXPECT_EQ(RdmTaskManager::GetTask("Good").type, RdmTaskType::WatchVideo) << "the first one stands";
  EXPECT_EQ(DailyIds(manager), std::vector<std::string>{"Good"});
  EXPECT_EQ(manager.GetTaskGroup("G1"), nullptr);
  EXPECT_EQ(manager.GetTaskGroup("G3"), nullptr);
  ASSERT_NE(manager.GetTaskGroup("G2"), nullptr);
  EXPECT_EQ(manager.GetTaskGroup("G2")->subTaskConfigs.size(), 1u);
  // The refused "Good" shares its id with the accepted one; had it been linked as well, the
  // progress could have gone up twice.
  manager.AddTaskCount(RdmTaskType::WatchVideo, 1);
  EXPECT_EQ(RdmTaskManager::GetTask("Good").currentCount, 1) << "counted once";
  // Refused configurations leave no entry in storage.
  EXPECT_EQ(Stored(RdmTaskManager::TaskJsonPrefKey).size(), 1u);
}

// These faults are found while the scene data is read, earlier than the refusals above. There one
// bad task is dropped and the rest go on; here the whole field is given up.
TEST_F(TaskFixture, SceneDataThatDoesNotDescribeTasksIsAnErrorNamingTheItemAndMember) {
  // Each variant starts from a valid task and breaks one member, so the error can come from
  // nothing else.
  json unknownType = Task("A", "Watch", 3);
  json unknownCurrency = Task("A", "WatchVideo", 3);
  unknownCurrency["currencyName"] = "EUR";
  json extraMember = Task("A", "WatchVideo", 3);
  extraMember["target"] = 3;
  json fractional = Task("A", "WatchVideo", 3);
  // A fraction is an error and is not cut down to 2.
  fractional["targetCount"] = 2.5;
  json huge = Task("A", "WatchVideo", 3);
  // The largest unsigned 64-bit number. Narrowed to 32 bits without a check it would become -1,
  // and the error would then be about a target below 1 instead of the number's size.
  huge["targetCount"] = 18446744073709551615u;
  json noAffiliation = Task("A", "WatchVideo", 3);
  noAffiliation.erase("affiliation");
  // Items are counted from 0. The first case puts a valid task ahead of the bad one, so its error
  // must say item 1.
  const std::vector<std::pair<json, std::string>> cases = {
      {json::array({Task("Fine", "WatchVideo", 1), unknownType}), "item 1: \"type\": \"Watch\" names no value"},
      {json::array({unknownCurrency}), "item 0: \"currencyName\": \"EUR\" names no value"},
      {json::array({extraMember}), "item 0: \"target\" is no member"},
      {json::array({fractional}), "item 0: \"targetCount\" is not a 32-bit integer"},
      {json::array({huge}), "item 0: \"targetCount\" is not a 32-bit integer"},
      {json::array({noAffiliation}), "item 0: \"affiliation\" is missing"},
      {json::array({Task("", "WatchVideo", 3)}), "item 0: \"id\" is empty"},
      {json{{"id", "A"}}, "expected a list"},
  };
  for (const auto& [tasks, error] : cases) {
    SCOPED_TRACE(error);
    // The cases share wording, such as the two about targetCount, so an entry left from the
    // previous one could satisfy the check.
    Engine::Log::ClearRecent();
    RdmTaskManager& manager = StartApp(Fields(tasks));
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "field 'taskConfigs': " + error));
    // Holds for the first case as well: its valid task "Fine" is not kept when its neighbour
    // cannot be read.
    EXPECT_TRUE(manager.taskConfigs.empty());
  }
  Engine::Log::ClearRecent();
  StartApp(Fields(json::array(), json::array({json{{"id", "G"}, {"subTaskConfigs", json::array({1})}}})));
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error,
                                          "field 'taskGroupConfigs': item 0: \"subTaskConfigs\" is not a text"));
}

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are in the file. A file that does not open gives an empty
  // text and no error here; for the redeem configuration json::parse then throws.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(TaskFixture, TheShippedTemplateHoldsTheDailyAndLongTasksAndOneGroupPerCardMirroringItsConditions) {
  const std::filesystem::path source(NOTESWIPE_SOURCE_DIR);
  std::string error;
  const auto asset = Engine::TemplateAsset::Parse("RdmTaskManager",
                                                  ReadFile(source / "data/Prefabs/Reward/RdmTaskManager.json"), error);
  ASSERT_NE(asset, nullptr) << error;
  // The world is made by hand because StartApp builds a manager from a test's fields, while this
  // test instantiates the shipped template itself.
  world.emplace();
  Engine::GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
  Engine::GameObject* object = Engine::GameObject::Instantiate(*asset);
  ASSERT_NE(object, nullptr);
  const RdmTaskManager& manager = *object->GetComponent<RdmTaskManager>();
  // Refused tasks and groups are logged as errors, so a count of 0 means that the template was
  // taken whole.
  EXPECT_EQ(Engine::Log::RecentCount(Engine::LogLevel::Error), 0u);
  EXPECT_EQ(manager.dailyTaskCount, 4);

  std::set<RdmTaskType> dailyTypes;
  std::size_t daily = 0, longTasks = 0;
  for (const RdmTaskConfig& config : manager.taskConfigs) {
    // GetTask throws for an id that was refused, so returning at all is the proof of acceptance.
    EXPECT_NO_THROW(RdmTaskManager::GetTask(config.id)) << config.id << " accepted";
    if (config.affiliation == RdmTaskAffiliation::DailyTask) {
      ++daily;
      dailyTypes.insert(config.type);
    }
    if (config.affiliation == RdmTaskAffiliation::LongTask) {
      ++longTasks;
      EXPECT_EQ(config.currencyName, CurrencyName::GIFT) << config.id;
    }
  }
  // More daily tasks than the four drawn, so the list can differ from day to day.
  EXPECT_GE(daily, 6u);
  EXPECT_EQ(dailyTypes,
            (std::set<RdmTaskType>{RdmTaskType::WatchVideo, RdmTaskType::ActiveDay, RdmTaskType::PassLevel}));
  EXPECT_EQ(longTasks, 3u);
  EXPECT_EQ(manager.DailyTaskList().size(), 4u);

  // Every card of USD and Amazon has the group "<currency>_<index>" whose sub-tasks are the item's
  // conditions in order, with the configuration's values as targets.
  const std::map<std::string, RdmTaskType> typeOf = {{"active_day", RdmTaskType::ActiveDay},
                                                     {"cp_level", RdmTaskType::PassLevel},
                                                     {"show_ad_number", RdmTaskType::WatchVideo}};
  const json config = json::parse(ReadFile(source / "data/services/redeem_config.json"));
  std::size_t cards = 0;
  for (const json& currency : config["data"]["mulit_currency"]) {
    const std::string name = currency["currency"];
    // Cards of other currencies are left out: the groups checked here belong to these two.
    if (name != "USD" && name != "Amazon") continue;
    for (std::size_t i = 0; i < currency["item_configs"].size(); ++i) {
      const std::string id = name + "_" + std::to_string(i);
      SCOPED_TRACE(id);
      ++cards;
      const RdmTaskGroup* group = manager.GetTaskGroup(id);
      ASSERT_NE(group, nullptr);
      const json& conditions = currency["item_configs"][i]["item_conditions"];
      // Fatal on a mismatch, because the loop below uses one index for both lists.
      ASSERT_EQ(group->subTaskConfigs.size(), conditions.size());
      for (std::size_t c = 0; c < conditions.size(); ++c) {
        // Matched by position, so a group with the right sub-tasks in another order fails.
        const RdmTaskConfig& sub = group->subTaskConfigs[c];
        // at() throws for a condition name outside the table, so a new kind of condition fails the
        // test instead of being passed over.
        const RdmTaskType type = typeOf.at(conditions[c]["name"].get<std::string>());
        EXPECT_EQ(sub.type, type);
        // For example, a video condition on card USD_1 belongs to the sub-task USD_1_WatchVideo.
        // As the id holds just card and type, two conditions of one type on a card would give a
        // repeated id, which is refused.
        EXPECT_EQ(sub.id, id + "_" + std::string(ToName(type)));
        EXPECT_EQ(sub.affiliation, RdmTaskAffiliation::SubTask);
        EXPECT_EQ(sub.targetCount, std::stoi(conditions[c]["param"].get<std::string>()));
      }
    }
  }
  // Guards against the loops passing without having compared anything, and fails when a card is
  // added or removed, so that this count is revisited.
  EXPECT_EQ(cards, 6u);
}

}  // namespace
}  // namespace RewardTaskTests
