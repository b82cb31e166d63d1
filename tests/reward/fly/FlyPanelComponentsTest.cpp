// The two panels' components classes are generated from their templates, so code and data
// cannot drift apart. Regenerate after changing a tree: noteswipe-panelgen write
// data/Prefabs/Reward/RdmFlyPanel.json reward/fly/RdmFlyPanelComponents.h (and the same for
// ChooseFourRewardPanel).
#include "tools/panelgen/PanelComponentsGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FlyPanelComponents, EachTemplateGivesTheCheckedInClass) {
  const fs::path source = NOTESWIPE_SOURCE_DIR;
  for (const char* panel : {"RdmFlyPanel", "ChooseFourRewardPanel"}) {
    SCOPED_TRACE(panel);
    const std::string header = ReadFile(source / "reward/fly" / (std::string(panel) + "Components.h"));
    const std::string json = ReadFile(source / "data/Prefabs/Reward" / (std::string(panel) + ".json"));
    ASSERT_FALSE(header.empty());
    ASSERT_FALSE(json.empty());
    const auto result = Tools::GeneratePanelComponents(json);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.className, std::string(panel) + "Components");
    EXPECT_EQ(result.header, header);
  }
}

}  // namespace
