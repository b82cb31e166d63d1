// The table module made through the framework entry, reading loose table files through the
// asset module in Editor mode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetLoadMode.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/config/ConfigAttribute.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/ConfigTable.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/core/GameClasses.h"
#include "framework/core/QorvinException.h"
#include "platform/engine/World.h"

namespace ConfigModuleTests {

namespace fs = std::filesystem;
using namespace Qorvin;

struct PropConfig : IConfig {
  int id = 0;
  std::string name;
  float seconds = 0;
  int Id() const override { return id; }
  void SetId(int value) override { id = value; }
};
// Generates the JSON conversion functions beside the record, where the library finds them by
// argument-dependent lookup. A member whose key is absent keeps its initial value, so record 7 in
// the fixture, which has no seconds, can still be read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PropConfig, id, name, seconds)

struct MissingConfig : IConfig {
  int id = 0;
  int Id() const override { return id; }
  void SetId(int value) override { id = value; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MissingConfig, id)

class PropTable : public ConfigTable<PropConfig> {};
class MissingTable : public ConfigTable<MissingConfig> {};

// Gives the test a directory of table files and points the asset settings at it. Those settings
// are static and outlive the test, so they are saved before the change and put back in TearDown.
class ConfigModuleTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's files.
    gameRes = fs::temp_directory_path() / ("config-module-" + std::to_string(::getpid()));
    fs::remove_all(gameRes);
    fs::create_directories(gameRes / "Config");
    // The file is named after the record class, not the table class. The temporary stream closes
    // at the end of the statement, so the text is on disk before a load starts.
    std::ofstream(gameRes / "Config" / "PropConfig.bytes")
        << R"({"2": {"id": 2, "name": "x10", "seconds": 5}, "7": {"id": 7, "name": "auto"}})";
    savedMode = AssetsConfigs::LoadAssetMode;
    savedRoot = AssetsConfigs::GameResPath;
    AssetsConfigs::LoadAssetMode = AssetLoadMode::Editor;
    AssetsConfigs::GameResPath = gameRes.string();
  }
  void TearDown() override {
    AssetsConfigs::LoadAssetMode = savedMode;
    AssetsConfigs::GameResPath = savedRoot;
    fs::remove_all(gameRes);
  }

  fs::path gameRes;
  AssetLoadMode savedMode{};
  std::string savedRoot;
};

TEST_F(ConfigModuleTest, TablesComeFromTextAssetsAndAMissingOneEndsTheModulesStart) {
  // Registration has to come before the entry is made, because the entry fills its class table
  // from the registry at that moment.
  GameClasses::Register<PropTable, IConfigTable>().Mark<ConfigAttribute>();
  {
    // The inner scope ends this world before the next one is built, so the second half starts with
    // an entry that also knows MissingTable.
    Engine::World world;
    ConfigManager& configs = FrameworkEntry::Instance().GetManager<ConfigManager>();
    ASSERT_NE(configs.GetConfig<PropConfig>(2), nullptr);
    EXPECT_EQ(configs.GetConfig<PropConfig>(2)->name, "x10");
    EXPECT_FLOAT_EQ(configs.GetConfig<PropConfig>(2)->seconds, 5);
    EXPECT_EQ(configs.GetConfig<PropConfig>(7)->name, "auto");
    EXPECT_EQ(configs.GetConfigs<PropConfig>()->size(), 2u);
    EXPECT_EQ(&FrameworkEntry::Instance().GetManager<ConfigManager>(), &configs);
  }

  // A table registered later whose text asset does not exist.
  GameClasses::Register<MissingTable, IConfigTable>().Mark<ConfigAttribute>();
  Engine::World world;
  FrameworkEntry& entry = FrameworkEntry::Instance();
  try {
    entry.GetManager<ConfigManager>();
    ADD_FAILURE() << "no exception";
  } catch (const QorvinException& e) {
    EXPECT_NE(std::string(e.what()).find("MissingConfig"), std::string::npos) << e.what();
  }
  // GetManager threw and gave no reference, so the module is looked up in the entry's own list.
  ConfigManager* stayed = nullptr;
  for (const auto& manager : entry.Managers()) {
    if (auto* configs = dynamic_cast<ConfigManager*>(manager.get())) stayed = configs;
  }
  ASSERT_NE(stayed, nullptr) << "the module stays in the entry's list";
  // PropTable was registered first, so its records were already loaded when MissingTable failed.
  EXPECT_NE(stayed->GetConfig<PropConfig>(2), nullptr) << "with the tables loaded before the failure";
}

}  // namespace ConfigModuleTests
