// The wallet screens' components classes are generated from their templates; every currency's
// template gives exactly the checked-in class, so code and data cannot drift apart. Regenerate
// after changing a tree: noteswipe-panelgen write data/Prefabs/Reward/<template>_USD.json
// reward/wallet/<Panel>Components.h
#include "tools/panelgen/PanelComponentsGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WalletComponents, EveryTemplateGivesTheCheckedInClass) {
  struct Case {
    const char* header;
    const char* className;
    std::vector<const char*> templates;
  };
  const std::vector<Case> cases = {
      {"RdmEntryCenterPanelComponents.h", "RdmEntryCenterPanelComponents", {"RdmEntryCenterPanel"}},
      {"RdmWalletDetailPanelComponents.h",
       "RdmWalletDetailPanelComponents",
       {"RdmWalletDetailPanel_USD", "RdmWalletDetailPanel_Amazon"}},
      {"RedeemCardDetailPanelComponents.h",
       "RedeemCardDetailPanelComponents",
       {"RedeemCardDetailPanel_USD", "RedeemCardDetailPanel_Amazon"}},
  };
  const fs::path source = NOTESWIPE_SOURCE_DIR;
  for (const Case& c : cases) {
    const std::string header = ReadFile(source / "reward/wallet" / c.header);
    ASSERT_FALSE(header.empty()) << c.header;
    for (const char* name : c.templates) {
      SCOPED_TRACE(name);
      const std::string json = ReadFile(source / "data/Prefabs/Reward" / (std::string(name) + ".json"));
      ASSERT_FALSE(json.empty());
      const auto result = Tools::GeneratePanelComponents(json);
      ASSERT_EQ(result.error, "");
      EXPECT_EQ(result.className, c.className);
      EXPECT_EQ(result.header, header);
    }
  }
}

}  // namespace
