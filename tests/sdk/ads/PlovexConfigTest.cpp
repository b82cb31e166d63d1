/*
 * Checks how config text becomes a PlovexConfig or is refused, and which log line goes with each
 * outcome. A table of cases feeds one parameterized test, which looks at the optional result and
 * at the recent log. Two plain tests then look at the fields of a parsed config. ParseFileContent
 * takes the text itself, so nothing here touches the disk.
 */
#include "platform/log/Log.h"
#include "sdk/ads/PlovexConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace PlovexNS {
namespace {

struct ConfigCase {
  const char* name;
  // nullopt stands for a file that could not be read and "" for one that is there but empty; both
  // are refused with the same log line.
  std::optional<std::string> text;
  bool read;
  const char* logLine;
};

class PlovexConfigCases : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(PlovexConfigCases, ReadsOrRefusesWithTheLineSayingWhy) {
  Engine::Log::SetStderr(false);
  // Several cases expect the same line, so one left by an earlier case would satisfy this one if
  // the log were not emptied first.
  Engine::Log::ClearRecent();
  const ConfigCase& c = GetParam();
  const auto config = PlovexConfig::ParseFileContent(c.text);
  EXPECT_EQ(config.has_value(), c.read);
  EXPECT_TRUE(Engine::Log::RecentContains(c.logLine)) << c.logLine;
  // The checks above are EXPECT, not ASSERT, so a failing case still gets here and stderr is
  // switched back on.
  Engine::Log::SetStderr(true);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlovexConfigCases,
    ::testing::Values(
        ConfigCase{"missing", std::nullopt, false, "Plovex fail to read config file"},
        ConfigCase{"empty", "", false, "Plovex fail to read config file"},
        ConfigCase{"emptyObject", "{}", true, "Plovex load config success from file "},
        ConfigCase{"notAnObject", "[1,2]", false, "get config from file getting unknow error "},
        ConfigCase{"garbage", "not json", false, "get config from file getting unknow error "},
        ConfigCase{"textAsNumber", R"({"gameName": 5})", false, "member \"gameName\" is not a string"},
        ConfigCase{"flagAsText", R"({"debug": "true"})", false, "member \"debug\" is not a boolean"},
        ConfigCase{"chnAsNumber", R"({"chn": 1})", false, "member \"chn\" is not a boolean"},
        ConfigCase{"unknownMembersIgnored", R"({"gameName":"g","iosKey":7,"extra":{"a":[1]}})", true,
                   "gameName=\"g\""},
        ConfigCase{"nullTextIsAbsent", R"({"adtag": null})", true, "adtag=null"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlovexConfigTest, EveryMemberFromItsKey) {
  const auto config = PlovexConfig::ParseFileContent(
      R"({"gameName":"g","androidAttributionKey":"ak","androidRychannel":"ch","androidMediationKey":"mk",)"
      R"("androidRewardPlacementId":"r1","androidInterstitialPlacementId":"i1","androidBannerPlacementId":"b1",)"
      R"("chn":true,"adtag":"t","debug":true})");
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->gameName, "g");
  EXPECT_EQ(config->attributionKey, "ak");
  EXPECT_EQ(config->ryChannel, "ch");
  EXPECT_EQ(config->mediationKey, "mk");
  EXPECT_EQ(config->rewardPlacementId, "r1");
  EXPECT_EQ(config->interstitialPlacementId, "i1");
  EXPECT_EQ(config->bannePlacementId, "b1");
  EXPECT_TRUE(config->chn);
  EXPECT_EQ(config->adtag, "t");
  EXPECT_TRUE(config->debug);
  // The text form goes to the log: it names no key.
  EXPECT_EQ(config->toString().find("ak"), std::string::npos);
  // The search is for the bare letters, so a label or value holding "mk" anywhere in the text
  // would fail this too.
  EXPECT_EQ(config->toString().find("mk"), std::string::npos);
}

TEST(PlovexConfigTest, MissingFlagsAreFalse) {
  const auto config = PlovexConfig::ParseFileContent(R"({"gameName":"g"})");
  ASSERT_TRUE(config.has_value());
  EXPECT_FALSE(config->chn);
  EXPECT_FALSE(config->debug);
  // A flag that is left out reads as false, while a text that is left out stays an empty optional,
  // apart from "".
  EXPECT_FALSE(config->mediationKey.has_value());
}

}  // namespace
}  // namespace PlovexNS
