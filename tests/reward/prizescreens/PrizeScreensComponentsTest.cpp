// Each prize screen's components class is generated from its template, so code and data cannot
// drift apart; both lucky draws bind one widget tree and share LuckyDrawPanelComponents.
// Regenerate after changing a tree: noteswipe-panelgen write data/Prefabs/Reward/<Template>.json
// reward/prizescreens/<Class>Components.h
#include "tools/panelgen/PanelComponentsGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PrizeScreensComponents, EveryTemplateGivesTheCheckedInClass) {
  struct Case {
    const char* templateName;
    const char* className;
  };
  const fs::path source = NOTESWIPE_SOURCE_DIR;
  for (const Case& c : {Case{"PrizeCenterPanel", "PrizeCenterPanelComponents"},
                        Case{"PrizeLuckyDrawPanel", "LuckyDrawPanelComponents"},
                        Case{"PrizeCenter2LuckyDrawPanel", "LuckyDrawPanelComponents"},
                        Case{"CollectPrizePanel", "CollectPrizePanelComponents"},
                        Case{"PrizeCenter2Panel", "PrizeCenter2PanelComponents"},
                        Case{"PrizeCenter2AchievementPanel", "PrizeCenter2AchievementPanelComponents"},
                        Case{"GiftDetailPanel", "GiftDetailPanelComponents"}}) {
    SCOPED_TRACE(c.templateName);
    const std::string json = ReadText(source / "data/Prefabs/Reward" / (std::string(c.templateName) + ".json"));
    ASSERT_FALSE(json.empty());
    const auto result = Tools::GeneratePanelComponents(json);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.className, c.className);
    EXPECT_EQ(result.header, ReadText(source / "reward/prizescreens" / (std::string(c.className) + ".h")));
  }
}

}  // namespace
