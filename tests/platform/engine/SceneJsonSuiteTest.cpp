// Every document of the shared JSON test suite, read as a scene and as a template: each one is
// either parsed or refused with an error text, never a crash; the ones the suite says must be
// refused ("n_") are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/SceneData.h"

namespace Engine {
namespace {

TEST(EngineSceneJsonSuiteTest, EveryDocumentParsesOrGivesAnError) {
  const std::filesystem::path folder = std::filesystem::path(NOTESWIPE_SHARED_DIR) / "testdata/JSONTestSuite/test_parsing";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string name = entry.path().filename().string();
    std::string sceneError;
    std::string templateError;
    const bool scene = SceneData::Parse(text.str(), sceneError).has_value();
    const bool copy = TemplateData::Parse(text.str(), templateError).has_value();
    EXPECT_TRUE(scene || !sceneError.empty()) << name;
    EXPECT_TRUE(copy || !templateError.empty()) << name;
    if (name.starts_with("n_")) {
      EXPECT_FALSE(scene) << name;
      EXPECT_FALSE(copy) << name;
    }
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace Engine
