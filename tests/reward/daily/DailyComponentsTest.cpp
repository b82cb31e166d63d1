// The prize calendar's components class is generated from its template, so code and data cannot
// drift apart. Regenerate after changing the tree: noteswipe-panelgen write
// data/Prefabs/Reward/PrizeCenterDailyRewardPanel.json reward/daily/PrizeCenterDailyRewardPanelComponents.h
#include "tools/panelgen/PanelComponentsGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::filesystem::path(NOTESWIPE_SOURCE_DIR) / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PrizeCenterDailyRewardPanelComponents, TheTemplateGivesTheCheckedInClass) {
  const std::string header = ReadSource("reward/daily/PrizeCenterDailyRewardPanelComponents.h");
  const std::string json = ReadSource("data/Prefabs/Reward/PrizeCenterDailyRewardPanel.json");
  ASSERT_FALSE(header.empty());
  ASSERT_FALSE(json.empty());
  const auto result = Tools::GeneratePanelComponents(json);
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.className, "PrizeCenterDailyRewardPanelComponents");
  EXPECT_EQ(result.header, header);
}

}  // namespace
