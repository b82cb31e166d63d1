// The redeemed list's components class is generated from its template; both currencies'
// templates share one widget tree, so each gives exactly the checked-in class. Regenerate after
// changing the tree: noteswipe-panelgen write data/Prefabs/Reward/RedeemedListPanel_USD.json
// reward/redeemed/RedeemedListPanelComponents.h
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

TEST(RedeemedListPanelComponents, EveryCurrencysTemplateGivesTheCheckedInClass) {
  const fs::path source = NOTESWIPE_SOURCE_DIR;
  const std::string header = ReadFile(source / "reward/redeemed/RedeemedListPanelComponents.h");
  ASSERT_FALSE(header.empty());
  for (const char* currency : {"USD", "Amazon"}) {
    SCOPED_TRACE(currency);
    const std::string json =
        ReadFile(source / "data/Prefabs/Reward" / (std::string("RedeemedListPanel_") + currency + ".json"));
    ASSERT_FALSE(json.empty());
    const auto result = Tools::GeneratePanelComponents(json);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.className, "RedeemedListPanelComponents");
    EXPECT_EQ(result.header, header);
  }
}

}  // namespace
