// The embedded stand-in redeem service's store in the real game run headless: a damaged store
// is moved aside and the game plays with a fresh one; a stand-in that cannot start leaves the
// redeem module closed instead of pointed at an empty address.
#include "../support/GameProcess.h"

namespace App::Testing {
namespace {

namespace fs = std::filesystem;

class EmbeddedStoreProcess : public GameProcess {
 protected:
  void SetUp() override {
    GameProcess::SetUp();
    store = folder / "data" / "stand-in" / "reviews.sqlite";
    fs::create_directories(store.parent_path());
  }
  // Runs the game headless with the script.
  ProcessRun Play(const std::string& script) const {
    return Run("--script '" + Write("script.txt", script).string() + "'");
  }
  std::size_t MovedAside() const {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(store.parent_path())) {
      count += entry.path().filename().string().rfind("reviews.sqlite.damaged-", 0) == 0 ? 1 : 0;
    }
    return count;
  }

  fs::path store;
};

TEST_F(EmbeddedStoreProcess, ADamagedStoreIsMovedAsideAndTheModuleOpensOnAFreshOne) {
  std::ofstream(store, std::ios::binary) << std::string(8192, '\x5a');
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "first start" : "next start");
    const auto [status, output] = Play("until /rdm/status RDM_OPEN 20\n");
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("the embedded stand-in redeem service cannot start"), std::string::npos) << output;
    EXPECT_EQ(output.find("is damaged") != std::string::npos, start == 0) << output;
    // The fresh store is kept: only the damaged one is ever moved aside.
    EXPECT_EQ(MovedAside(), 1u);
  }
}

TEST_F(EmbeddedStoreProcess, AStandInThatCannotStartLeavesTheModuleClosedAndSendsNothing) {
  // A folder where the store's file belongs: nothing to move aside, the database cannot open.
  fs::create_directories(store);
  const auto [status, output] = Play("until /rdm/status RDM_CLOSE 20\nwait 2\nexpect /rdm/status RDM_CLOSE\n");
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("the embedded stand-in redeem service cannot start"), std::string::npos) << output;
  EXPECT_NE(output.find("the module stays closed"), std::string::npos) << output;
  EXPECT_EQ(output.find("rdm: http request failed"), std::string::npos) << output;
}

}  // namespace
}  // namespace App::Testing
