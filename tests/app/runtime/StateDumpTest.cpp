#include "app/runtime/StateDump.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace App {
namespace {

TEST(StateDump, HasEveryContractMemberFromTheStart) {
  const nlohmann::json dump = StateDump().Build(12, 0.2);
  EXPECT_EQ(dump["frame"], 12);
  EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 0.2);
  EXPECT_TRUE(dump["playerInfo"].is_object());
  EXPECT_TRUE(dump["prefs"].is_object());
  EXPECT_EQ(dump["rdm"]["status"], "NOT_INIT");
  EXPECT_TRUE(dump["rdm"]["cash"].is_object());
  EXPECT_TRUE(dump["ui"]["forms"].is_array());
  EXPECT_TRUE(dump["ui"]["panels"].is_array());
}

TEST(StateDump, SectionsReplaceDefaultsAndFailuresStayContained) {
  StateDump dump;
  dump.SetSection("playerInfo", [] { return nlohmann::json{{"moneySum", 5}}; });
  dump.SetSection("rdm", []() -> nlohmann::json { throw std::runtime_error("not ready"); });
  const nlohmann::json built = dump.Build(1, 0);
  EXPECT_EQ(built["playerInfo"]["moneySum"], 5);
  EXPECT_EQ(built["rdm"]["error"], "not ready");
  EXPECT_TRUE(built["ui"]["forms"].is_array());
}


// What a script line reads every frame builds only the member it names: the other sections do not
// run at all (a whole dump of the game costs far more than one section).
TEST(StateDump, APartialBuildRunsOnlyTheNamedSections) {
  StateDump dump;
  int built = 0;
  dump.SetSection("costly", [&built] {
    ++built;
    return nlohmann::json{{"a", 1}};
  });
  dump.SetSection("cheap", [] { return nlohmann::json{{"b", 2}}; });
  const nlohmann::json partial = dump.Build(3, 0.5, {"cheap", "nosuchsection"});
  EXPECT_EQ(built, 0);
  EXPECT_EQ(partial, (nlohmann::json{{"frame", 3}, {"time", 0.5}, {"cheap", {{"b", 2}}}}));
  EXPECT_EQ(dump.Build(3, 0.5)["costly"]["a"], 1);
  EXPECT_EQ(built, 1);
}

}  // namespace
}  // namespace App
