// The task center's components class is generated from its template, so code and data cannot
// drift apart. Regenerate after changing the tree: noteswipe-panelgen write
// data/Prefabs/Reward/TaskCenterPanel.json reward/taskcenter/TaskCenterPanelComponents.h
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

TEST(TaskCenterPanelComponents, TheTemplateGivesTheCheckedInClass) {
  const fs::path source = NOTESWIPE_SOURCE_DIR;
  const std::string header = ReadFile(source / "reward/taskcenter/TaskCenterPanelComponents.h");
  const std::string json = ReadFile(source / "data/Prefabs/Reward/TaskCenterPanel.json");
  ASSERT_FALSE(header.empty());
  ASSERT_FALSE(json.empty());
  const auto result = Tools::GeneratePanelComponents(json);
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.className, "TaskCenterPanelComponents");
  EXPECT_EQ(result.header, header);
}

}  // namespace
