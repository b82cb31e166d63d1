#include "RedeemTestSupport.h"

#include "services/common/StartError.h"

#include <fstream>

namespace Services::Testing {
namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(RedeemStartTest, RefusesToStartWithAClearErrorAndLeavesFilesAlone) {
  TempFolder folder;
  const std::filesystem::path notADatabase = folder.Path() / "garbage.sqlite";
  const std::string garbage(4096, 'x');
  WriteFile(notADatabase, garbage);
  WriteFile(folder.Path() / "broken.json", "{\"isSuccess\": tru");
  WriteFile(folder.Path() / "rules.json", R"({"refuseBelowItemValue": "yes"})");
  WriteFile(folder.Path() / "typo.json", R"({"requireConditons": true})");

  using Edit = void (*)(RedeemServiceOptions&, const std::filesystem::path&);
  const struct {
    const char* what;
    Edit edit;
    const char* message;
  } cases[] = {
      {"short key", [](auto& o, const auto&) { o.key = "short"; }, "16 characters"},
      {"missing data", [](auto& o, const auto& dir) { o.dataDir = dir / "nowhere"; }, "cannot read the redeem configuration"},
      {"broken config", [](auto& o, const auto& dir) { o.configFile = dir / "broken.json"; }, "not valid JSON"},
      {"mistyped rule", [](auto& o, const auto& dir) { o.rulesFile = dir / "rules.json"; }, "must be a boolean"},
      {"unknown rule", [](auto& o, const auto& dir) { o.rulesFile = dir / "typo.json"; }, "unknown review rule"},
      {"not a database", [](auto& o, const auto& dir) { o.databasePath = dir / "garbage.sqlite"; },
       "cannot use the review database"},
      {"unknown fault endpoint", [](auto& o, const auto&) { o.faults["/nowhere"] = Fault{.status = 500}; },
       "no endpoint /nowhere"},
  };
  for (const auto& c : cases) {
    RedeemServiceOptions options;
    options.databasePath = folder.Path() / "reviews.sqlite";
    c.edit(options, folder.Path());
    try {
      RedeemService service(options);
      ADD_FAILURE() << c.what << " started";
    } catch (const StartError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
    }
  }
  EXPECT_EQ(ReadFile(notADatabase), garbage);
}

TEST(RedeemStartTest, BusyPortIsAStartError) {
  const RedeemService first{RedeemServiceOptions{}};
  RedeemServiceOptions options;
  options.port = first.Port();
  EXPECT_THROW(RedeemService second(options), StartError);
}

}  // namespace
}  // namespace Services::Testing
