// The task center drawn with the built art over the game: the daily tab with a row in each state,
// the same right after a claim with its coins flying, and the long-term tab. The pictures land in
// <build>/screenshots/taskcenter-*.png.
#include "tests/reward/taskcenter/TaskCenterScene.h"
#include "tests/ui/forms/BuiltArt.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace TaskCenterTests {
namespace {

using nlohmann::json;

class TaskCenterScreenshotTest : public TaskCenterScene {
 protected:
  void SetUp() override {
    TaskCenterScene::SetUp();
    backend = ShotSupport::AttachOffscreen();
    json groups = json::array();
    for (const char* id : {"USD_0", "USD_1", "USD_2", "Amazon_0", "Amazon_1", "Amazon_2"}) {
      groups.push_back({{"id", id}, {"subTaskConfigs", {std::string(id) + "_WatchVideo"}}});
    }
    json configs = {TaskConfig("Video_A", "WatchVideo", 3, "USD", "FreePP"),
                    TaskConfig("Video_B", "WatchVideo", 3, "Amazon", "BallAm"),
                    TaskConfig("Video_C", "WatchVideo", 10, "GIFT", "GiftRv"),
                    TaskConfig("Level", "PassLevel", 5, "USD", "LevelPP")};
    for (const json& group : groups) {
      configs.push_back(TaskConfig(group["subTaskConfigs"][0], "WatchVideo", 30, "USD", "FreePP", "SubTask"));
    }
    RdmTaskManager& tasks = StartTasks({{"dailyTaskCount", 4}, {"taskConfigs", configs}, {"taskGroupConfigs", groups}});
    tasks.AddTaskCount(RdmTaskType::WatchVideo, 3);
    RdmTaskManager::GetTask("Video_A").SetToClaimed();
    tasks.SaveTask();
    answers->byEvent["FreePP"] = Offer(CurrencyName::USD, 0.3f);
    answers->byEvent["BallAm"] = Offer(CurrencyName::Amazon, 1.5f);
    answers->byEvent["GiftRv"] = Offer(CurrencyName::GIFT, 5.f);
    answers->byEvent["LevelPP"] = Offer(CurrencyName::USD, 0.25f);
  }
  void Shoot(const std::string& file) {
    EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath(file).string()), "");
    // The body's blue beside the tabs (540 x 960 pixels).
    const auto body = ShotSupport::PixelAt(*backend, 40, 240);
    EXPECT_GT(body[2], body[0] + 40) << file;
  }

  std::shared_ptr<Engine::OffscreenBackend> backend;
};

TEST_F(TaskCenterScreenshotTest, TheDailyTabInEachStateAndRightAfterAClaim) {
  Open();
  Shoot("taskcenter-daily.png");
  DailyTaskUI* row = RowOf("Video_B");
  ASSERT_NE(row, nullptr);
  Tap(row->claimBtn->GetGameObject());
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EndVideo(true);
  Run(0.3f);
  Shoot("taskcenter-claim.png");
}

TEST_F(TaskCenterScreenshotTest, TheLongTermTab) {
  TaskCenterPanel& panel = Open();
  Tap(panel.LongTaskBtnBtn->GetGameObject());
  Run(0.1f);
  Shoot("taskcenter-long.png");
}

}  // namespace
}  // namespace TaskCenterTests
