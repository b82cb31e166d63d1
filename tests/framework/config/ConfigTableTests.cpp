// Table texts, records and discovery over a class table, without the asset module.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/config/ConfigAttribute.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/ConfigTable.h"
#include "framework/core/GameClasses.h"
#include "framework/core/QorvinException.h"
#include "platform/log/Log.h"

namespace ConfigTests {

using Qorvin::ConfigAttribute;
using Qorvin::ConfigManager;
using Qorvin::ConfigTable;
using Qorvin::GameClass;
using Qorvin::IConfigTable;
using Qorvin::QorvinException;
using Qorvin::Type;

struct ItemConfig : Qorvin::IConfig {
  int id = 0;
  std::string name;
  int price = 0;
  int Id() const override { return id; }
  void SetId(int value) override { id = value; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemConfig, id, name, price)

struct StageConfig : Qorvin::IConfig {
  int id = 0;
  double target = 0;
  int Id() const override { return id; }
  void SetId(int value) override { id = value; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StageConfig, id, target)

std::string MessageOf(const std::function<void()>& call) {
  // Only QorvinException is turned into text; an exception of another type passes through and
  // fails the test. The fallback text holds none of the fragments the tests search for, so a call
  // that does not throw fails their checks too.
  try {
    call();
  } catch (const QorvinException& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(ConfigTable, ReadsRecordsUnderTheIdsTheirNamesSpell) {
  ConfigTable<ItemConfig> table;
  // The member name decides the id: records -7 and 1000 carry no id member and are still found
  // under those numbers. The unknown member in the last record is ignored.
  table.LoadText(R"({"1": {"id": 1, "name": "note", "price": 5},
                     "-7": {"name": "debt"},
                     "1000": {"price": 9, "unknown": true}})");
  ASSERT_EQ(table.GetConfigs().size(), 3u);
  ASSERT_NE(table.GetConfig(1), nullptr);
  EXPECT_EQ(table.GetConfig(1)->name, "note");
  EXPECT_EQ(table.GetConfig(1)->price, 5);
  EXPECT_EQ(table.GetConfig(-7)->name, "debt");
  EXPECT_EQ(table.GetConfig(-7)->price, 0) << "absent members keep their defaults";
  EXPECT_EQ(table.GetConfig(1000)->price, 9);
  EXPECT_EQ(table.GetConfig(2), nullptr);
  EXPECT_EQ(&table.ConfigType(), &Type::Of<ItemConfig>());
}

// An object without members is valid input and leaves zero records, unlike the empty text in the
// next test, which is not JSON at all.
TEST(ConfigTable, EmptyObjectIsAnEmptyTable) {
  ConfigTable<ItemConfig> table;
  table.LoadText("{}");
  EXPECT_TRUE(table.GetConfigs().empty());
}

TEST(ConfigTable, BadTextsThrowNamingTheTableAndTheFault) {
  struct Case {
    const char* text;
    const char* messagePart;
  };
  // The cases go from the outside in: text that does not parse, a root that is no object, member
  // names that are no int, repeated ids, then records that cannot be converted. "1" given twice
  // and "1" beside "01" are separate cases, as the second pair differs in spelling and only
  // collides once both are read as the number 1. 2147483648.0 is one above the largest 32-bit int,
  // and -2147483649 is one below the smallest.
  const Case cases[] = {
      {R"({"1": {"name": "a"})", "is not valid JSON"},
      {"", "is not valid JSON"},
      {R"([{"name": "a"}])", "is not a JSON object"},
      {R"({"one": {}})", "member name 'one' is not a decimal id"},
      {R"({"1.5": {}})", "member name '1.5' is not a decimal id"},
      {R"({" 1": {}})", "member name ' 1' is not a decimal id"},
      {R"({"": {}})", "member name '' is not a decimal id"},
      {R"({"99999999999": {}})", "member name '99999999999' is not a decimal id"},
      {R"({"1": {}, "1": {}})", "member '1' is given twice"},
      {R"({"1": {}, "01": {}})", "id 1 is given twice"},
      {R"({"1": {"price": "cheap"}})", "record 1 cannot be read"},
      {R"({"1": 5})", "record 1 cannot be read"},
      // Converting these to the int member would be undefined (floats) or would wrap (integers).
      {R"({"1": {"price": 1e55}})", "record 1 member 'price': 1e+55 is out of range for an integer"},
      {R"({"1": {"price": -1e55}})", "member 'price': -1e+55 is out of range"},
      {R"({"2": {"price": 2147483648.0}})", "record 2 member 'price': 2147483648.0 is out of range"},
      {R"({"1": {"id": 3000000000}})", "member 'id': 3000000000 is out of range"},
      {R"({"1": {"id": -2147483649}})", "member 'id': -2147483649 is out of range"},
  };
  // Each case gets a new table, so nothing read by one text can affect the next. Both the table's
  // name and the fault must be in the message, and the text is printed on failure to tell the
  // cases apart.
  for (const Case& c : cases) {
    ConfigTable<ItemConfig> table;
    const std::string message = MessageOf([&] { table.LoadText(c.text); });
    EXPECT_NE(message.find("Config table 'ItemConfig'"), std::string::npos) << c.text << ": " << message;
    EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.text << ": " << message;
  }
}

TEST(ConfigTable, NumbersAtTheEdgesOfTheirMembersRangeAreRead) {
  ConfigTable<ItemConfig> items;
  // 2147483647 and -2147483648 are the two ends of a 32-bit int and must still pass the range
  // check. 7.0 is written as a float but fits the int member and is read as 7.
  items.LoadText(R"({"1": {"id": 2147483647, "price": -2147483648}, "2": {"price": 7.0},
                     "3": {"name": "x", "unknown": 1e55}})");
  EXPECT_EQ(items.GetConfig(1)->id, 2147483647);
  EXPECT_EQ(items.GetConfig(1)->price, -2147483648);
  EXPECT_EQ(items.GetConfig(2)->price, 7);
  EXPECT_EQ(items.GetConfig(3)->name, "x") << "members the record does not know are not checked";
  ConfigTable<StageConfig> stages;
  // The integer limit must not be applied to a double member: 1e55 is refused for price but lies
  // well inside the range of target.
  stages.LoadText(R"({"1": {"target": 1e55}})");
  EXPECT_EQ(stages.GetConfig(1)->target, 1e55) << "a floating member takes any finite number";
}

TEST(ConfigTable, NestedNamesDoNotCountAsIds) {
  ConfigTable<ItemConfig> table;
  // Only names at the top level are ids. The inner "name" and "price" are neither parsed as
  // numbers nor reported as duplicates, although both records contain "name".
  table.LoadText(R"({"3": {"name": "x", "price": 1}, "4": {"name": "x"}})");
  EXPECT_EQ(table.GetConfigs().size(), 2u);
}

// Tables whose text comes from the test instead of the asset module (one text per record class).
template <typename T>
class FixtureTable : public ConfigTable<T> {
 public:
  // Static members of a class template exist once per T. ItemTable and SecondItemTable therefore
  // share one text and one counter, while UnmarkedStageTable has its own pair.
  static inline std::string text;
  static inline int loads = 0;
  // The counter goes up before the text is read, so a load that throws is counted as well. The
  // call needs this-> because LoadText belongs to a base that depends on T.
  void InitConfigTable() override {
    ++loads;
    this->LoadText(text);
  }
};
class ItemTable : public FixtureTable<ItemConfig> {};
class UnmarkedStageTable : public FixtureTable<StageConfig> {};
// Serves the same record class as ItemTable, which is what makes the two collide in one manager.
class SecondItemTable : public FixtureTable<ItemConfig> {};
// The pure virtual method keeps this class from being built, so it can be marked as a table and
// still have no instance.
class AbstractTable : public IConfigTable {
 public:
  virtual void MustOverride() = 0;
};
// Gets the marker but has no relation to IConfigTable.
struct MarkedButNoTable {};

class ConfigManagerTest : public testing::Test {
 protected:
  // The texts and counters are static and carry over between tests, one of which replaces the item
  // text with a broken one, so they are set anew each time.
  void SetUp() override {
    ItemTable::text = R"({"1": {"name": "note"}, "2": {"name": "coin"}})";
    UnmarkedStageTable::text = R"({"1": {"target": 5}})";
    ItemTable::loads = 0;
    UnmarkedStageTable::loads = 0;
  }
  // A class table of its own, so the process-wide registry stays as the other tests left it.
  static GameClass& Entry(const Type& type) {
    // The type table refers to these entries by address. Holding them through unique_ptr keeps the
    // addresses stable while the vector grows, and the static vector keeps them alive longer than
    // the fixture.
    static std::vector<std::unique_ptr<GameClass>> entries;
    return *entries.emplace_back(std::make_unique<GameClass>(type));
  }
  Qorvin::TypeTable types;
  ConfigManager manager;
};

TEST_F(ConfigManagerTest, LoadsOnlyClassesMarkedThemselves) {
  types.Add(Entry(Type::Of<ItemTable, IConfigTable>()).Mark<ConfigAttribute>());
  types.Add(Entry(Type::Of<UnmarkedStageTable, IConfigTable>()));
  // An abstract table with the marker is passed over without an exception, so LoadTables returns
  // normally here.
  types.Add(Entry(Type::Of<AbstractTable, IConfigTable>()).Mark<ConfigAttribute>());
  manager.LoadTables(types);
  EXPECT_EQ(ItemTable::loads, 1);
  EXPECT_EQ(UnmarkedStageTable::loads, 0) << "a table without the marker is never loaded";
  ASSERT_NE(manager.GetConfig<ItemConfig>(2), nullptr);
  EXPECT_EQ(manager.GetConfig<ItemConfig>(2)->name, "coin");
  EXPECT_EQ(manager.GetConfigs<ItemConfig>()->size(), 2u);
}

TEST_F(ConfigManagerTest, MissingIdIsSilentButAMissingTableIsLogged) {
  types.Add(Entry(Type::Of<ItemTable, IConfigTable>()).Mark<ConfigAttribute>());
  manager.LoadTables(types);
  // Drops whatever the load itself logged, so the count of zero below speaks for the lookup of id
  // 99 alone.
  Engine::Log::ClearRecent();
  EXPECT_EQ(manager.GetConfig<ItemConfig>(99), nullptr);
  EXPECT_EQ(Engine::Log::Recent().size(), 0u);
  // No table holds StageConfig, so both lookups return null, and the log names the record class
  // that was asked for.
  EXPECT_EQ(manager.GetConfig<StageConfig>(1), nullptr);
  EXPECT_EQ(manager.GetConfigs<StageConfig>(), nullptr);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Info,
                                          "<b><color=cyan>[Info]</color></b> Config不存在StageConfig"));
}

TEST_F(ConfigManagerTest, FailuresEndTheLoadButKeepTheTablesBefore) {
  types.Add(Entry(Type::Of<ItemTable, IConfigTable>()).Mark<ConfigAttribute>());
  // Both tables are for ItemConfig. The second one makes LoadTables throw, and the lookup below
  // shows that the first stays usable.
  types.Add(Entry(Type::Of<SecondItemTable, IConfigTable>()).Mark<ConfigAttribute>());
  EXPECT_NE(MessageOf([&] { manager.LoadTables(types); }).find("already has a table"),
            std::string::npos);
  EXPECT_NE(manager.GetConfig<ItemConfig>(1), nullptr);
}

TEST_F(ConfigManagerTest, AMarkedClassThatIsNoTableIsAnError) {
  // The type is declared without IConfigTable as a base, so no table can be built from it. Unlike
  // the marked abstract table, which is skipped, this one raises an error.
  types.Add(Entry(Type::Of<MarkedButNoTable>()).Mark<ConfigAttribute>());
  EXPECT_NE(MessageOf([&] { manager.LoadTables(types); }).find("not registered as a buildable IConfigTable"),
            std::string::npos);
}

TEST_F(ConfigManagerTest, ABrokenTableTextEndsTheLoad) {
  types.Add(Entry(Type::Of<ItemTable, IConfigTable>()).Mark<ConfigAttribute>());
  // The text is read when the table is loaded, so replacing it after registration is early enough.
  // The failed table is not kept, and the lookup afterwards finds nothing.
  ItemTable::text = "{";
  EXPECT_THROW(manager.LoadTables(types), QorvinException);
  Engine::Log::ClearRecent();
  EXPECT_EQ(manager.GetConfig<ItemConfig>(1), nullptr);
}

TEST_F(ConfigManagerTest, ShutDownForgetsTheTables) {
  types.Add(Entry(Type::Of<ItemTable, IConfigTable>()).Mark<ConfigAttribute>());
  manager.LoadTables(types);
  // After the shutdown the manager object still exists and answers with null, the same as for a
  // table it never had.
  manager.ShutDownModule();
  EXPECT_EQ(manager.GetConfig<ItemConfig>(1), nullptr);
}

}  // namespace ConfigTests
