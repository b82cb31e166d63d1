// The submission screens' components classes are generated from their templates; each notice's
// three currency templates share one widget tree, so each gives exactly the checked-in class and
// code and data cannot drift apart. Regenerate after changing a tree, for example:
// noteswipe-panelgen write data/Prefabs/Reward/RedeemRulesPanel_USD.json reward/submit/RedeemRulesPanelComponents.h
#include "tools/panelgen/PanelComponentsGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace SubmitTests {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Generated {
  const char* panel;
  std::vector<std::string> templates;
};

TEST(SubmitComponents, EveryTemplateGivesTheCheckedInClass) {
  const fs::path source = NOTESWIPE_SOURCE_DIR;
  const std::vector<Generated> panels{
      {"SubmitAccountInfoPanel", {"SubmitAccountInfoPanel"}},
      {"SubmitAddressInfoPanel", {"SubmitAddressInfoPanel"}},
      {"SubmitResultPanel", {"SubmitResultPanel"}},
      {"RedeemCashNotEnoughPanel",
       {"RedeemCashNotEnoughPanel_USD", "RedeemCashNotEnoughPanel_Amazon", "RedeemCashNotEnoughPanel_GIFT"}},
      {"RedeemRulesPanel", {"RedeemRulesPanel_USD", "RedeemRulesPanel_Amazon", "RedeemRulesPanel_GIFT"}},
  };
  for (const Generated& panel : panels) {
    const std::string header = ReadFile(source / "reward/submit" / (std::string(panel.panel) + "Components.h"));
    ASSERT_FALSE(header.empty()) << panel.panel;
    for (const std::string& name : panel.templates) {
      SCOPED_TRACE(name);
      const std::string json = ReadFile(source / "data/Prefabs/Reward" / (name + ".json"));
      ASSERT_FALSE(json.empty());
      const auto result = Tools::GeneratePanelComponents(json);
      ASSERT_EQ(result.error, "");
      EXPECT_EQ(result.className, std::string(panel.panel) + "Components");
      EXPECT_EQ(result.header, header);
    }
  }
}

}  // namespace
}  // namespace SubmitTests
