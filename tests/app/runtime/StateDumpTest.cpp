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

}  // namespace
}  // namespace App
