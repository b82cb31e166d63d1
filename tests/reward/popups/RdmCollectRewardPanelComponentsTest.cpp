// The popup's components class is generated from its template; the three currencies' templates
// share one widget tree, so each gives exactly the checked-in class and code and data cannot
// drift apart. Regenerate after changing the tree: noteswipe-panelgen write
// data/Prefabs/Reward/RdmCollectRewardPanel_USD.json reward/popups/RdmCollectRewardPanelComponents.h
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

TEST(RdmCollectRewardPanelComponents, EveryCurrencysTemplateGivesTheCheckedInClass) {
  const fs::path source = NOTESWIPE_SOURCE_DIR;
  const std::string header = ReadFile(source / "reward/popups/RdmCollectRewardPanelComponents.h");
  ASSERT_FALSE(header.empty());
  for (const char* currency : {"USD", "Amazon", "GIFT"}) {
    SCOPED_TRACE(currency);
    const std::string json =
        ReadFile(source / "data/Prefabs/Reward" / (std::string("RdmCollectRewardPanel_") + currency + ".json"));
    ASSERT_FALSE(json.empty());
    const auto result = Tools::GeneratePanelComponents(json);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.className, "RdmCollectRewardPanelComponents");
    EXPECT_EQ(result.header, header);
  }
}

}  // namespace
