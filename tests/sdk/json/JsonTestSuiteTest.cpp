// Runs the reader over every parsing case of JSONTestSuite and pins what it gives for each
// (JsonTestSuite.expected): the reader is lenient by design, so many n_ cases read as values,
// and the pin catches any change of that behaviour. Set NOTESWIPE_PRINT_JSON_SUITE=1 to print
// the current listing when the behaviour is changed on purpose.
#include "sdk/json/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace RdmNS {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// One line per case; long results are shortened to their length and opening.
std::string Describe(const JsonValue& value) {
  if (value.IsNull()) return "absent";
  std::string text = Json::Serialize(value);
  if (text.size() > 100) text = "len " + std::to_string(text.size()) + " " + text.substr(0, 60) + "...";
  return text;
}

std::map<std::string, std::string> ReadExpected() {
  std::map<std::string, std::string> expected;
  std::ifstream in(fs::path(NOTESWIPE_SOURCE_DIR) / "tests/sdk/json/JsonTestSuite.expected", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) expected[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return expected;
}

TEST(JsonTestSuiteTest, EveryParsingCaseReadsAsPinned) {
  const fs::path folder = fs::path(NOTESWIPE_SHARED_DIR) / "testdata/JSONTestSuite/test_parsing";
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 318u);

  const auto expected = ReadExpected();
  const bool print = std::getenv("NOTESWIPE_PRINT_JSON_SUITE") != nullptr;
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    const std::string actual = Describe(Json::Deserialize(ReadAll(file)));
    if (print) {
      std::cout << name << '\t' << actual << '\n';
      continue;
    }
    const auto it = expected.find(name);
    ASSERT_NE(it, expected.end()) << "no pinned result for " << name;
    EXPECT_EQ(actual, it->second) << name;
  }
}

TEST(JsonTestSuiteTest, ValidDocumentsWithAContainerAreNeverAbsent) {
  const fs::path folder = fs::path(NOTESWIPE_SHARED_DIR) / "testdata/JSONTestSuite/test_parsing";
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("y_", 0) != 0) continue;
    const std::string text = ReadAll(entry.path());
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (text[first] != '[' && text[first] != '{')) continue;
    EXPECT_FALSE(Json::Deserialize(text).IsNull()) << name;
  }
}

}  // namespace
}  // namespace RdmNS
