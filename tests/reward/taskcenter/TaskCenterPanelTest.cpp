// The task center in the game scene's setup: the daily rows' three states and their claim through
// the facade's rewarded video and the coin animation, refused answers, the daily draw on a new
// device date, and the long-term tab.
#include "platform/engine/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyManager.h"
#include "tests/reward/taskcenter/TaskCenterScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <any>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace TaskCenterTests {
namespace {

using Engine::GameObject;
using nlohmann::json;
using namespace std::chrono_literals;

// Four daily tasks (all drawn), a card's video sub-task and a long video task, two groups.
json DailyFour() {
  // The fifth argument is the event under which a test sets the answer for a task's reward. An
  // answer for FreePP therefore reaches Video_Small but leaves Video_Big (BallAm) and Days
  // (BallPP) as they were.
  return {{"dailyTaskCount", 4},
          {"taskConfigs",
           {TaskConfig("Video_Small", "WatchVideo", 2, "USD", "FreePP"),
            TaskConfig("Video_Big", "WatchVideo", 5, "Amazon", "BallAm"),
            TaskConfig("Level", "PassLevel", 5, "GIFT", "GiftRv"), TaskConfig("Days", "ActiveDay", 2, "USD", "BallPP"),
            TaskConfig("Card_0_WatchVideo", "WatchVideo", 10, "USD", "FreePP", "SubTask"),
            TaskConfig("Long_WatchVideo", "WatchVideo", 50, "GIFT", "GiftRv", "LongTask")}},
          {"taskGroupConfigs",
           {{{"id", "Card_0"}, {"subTaskConfigs", {"Card_0_WatchVideo"}}},
            {{"id", "Long"}, {"subTaskConfigs", {"Long_WatchVideo"}}}}}};
}

// This asks for the state in the hierarchy, so a widget under a hidden parent counts as hidden
// too. A missing widget also counts as not shown.
bool Shown(const Engine::Component* widget) { return widget != nullptr && widget->GetGameObject().ActiveInHierarchy(); }

// An unset handle gives a text that no row shows, so the comparison fails with a readable message
// instead of a crash.
std::string Label(const Engine::Handle<Engine::Text>& text) { return text.Get() != nullptr ? text->GetText() : "<none>"; }

// Reads the saved JSON and not the live task, so it proves that a claim reached the preferences.
// An unknown id fails the test as well as returning false.
bool StoredClaimed(const std::string& id) {
  for (const json& task : json::parse(Engine::Prefs::GetString(RdmTaskManager::TaskJsonPrefKey))) {
    if (task["id"] == id) return task["isClaimed"].get<bool>();
  }
  ADD_FAILURE() << "no stored task " << id;
  return false;
}

// The text of the object of that name in the long-term row's template.
std::string TemplateText(const std::string& name) {
  // The tree is walked with a stack of its own. The pointers on it stay valid because `root` is
  // const and lives until the function returns. The child pushed last is visited first, so among
  // siblings of one name the later one answers.
  std::ifstream file(std::filesystem::path(NOTESWIPE_SOURCE_DIR) / "data/Prefabs/Reward/LongTaskUI.json");
  const json root = json::parse(file)["root"];
  std::vector<const json*> open{&root};
  while (!open.empty()) {
    const json& object = *open.back();
    open.pop_back();
    if (object.value("name", "") == name) {
      for (const json& component : object["components"]) {
        if (component["type"] == "Text") return component["fields"]["text"];
      }
    }
    if (object.contains("children")) {
      for (const json& child : object["children"]) open.push_back(&child);
    }
  }
  ADD_FAILURE() << "no text " << name << " in the template";
  return {};
}

using TaskCenterPanelTest = TaskCenterScene;

// One set of tasks covers the three states: Video_Small is complete and claimable, Video_Big and
// Level are unfinished, and Days is claimed.
TEST_F(TaskCenterPanelTest, RowsShowProgressAndTheirRewardInTheStateOfTheirTask) {
  RdmTaskManager& tasks = StartTasks(DailyFour());
  // Two steps fill Video_Small (2/2, fill 1) and leave Video_Big at 2/5, which is the fill of 0.4
  // expected below.
  tasks.AddTaskCount(RdmTaskType::WatchVideo, 2);
  // The answers are set before the panel opens so that the rows find them when they are first
  // filled. Days gets none for its event BallPP and shows the scene's default offer of $0.50.
  answers->byEvent["FreePP"] = Offer(CurrencyName::USD, 0.3f);
  answers->byEvent["BallAm"] = Offer(CurrencyName::Amazon, 1.5f);
  answers->byEvent["GiftRv"] = Offer(CurrencyName::GIFT, 3.f);
  // Claimed without reaching its target, so the row has to show the claimed state even at 0/2.
  RdmTaskManager::GetTask("Days").SetToClaimed();
  Open();

  struct Expected {
    const char* id;
    const char* progress;
    float fill;
    const char* reward;
    const char* button;
    bool interactable;
  };
  // The active-day count is the module's (none yet), the level count likewise.
  for (const Expected& e : {Expected{"Video_Small", "<color=green>(2/2)</color>", 1.f, "$0.30", "Claim", true},
                            Expected{"Video_Big", "<color=red>(2/5)</color>", 0.4f, "$1.50", "Claim", false},
                            Expected{"Level", "<color=red>(0/5)</color>", 0.f, "$3", "Claim", false},
                            Expected{"Days", "<color=red>(0/2)</color>", 0.f, "$0.50", "Claimed", false}}) {
    SCOPED_TRACE(e.id);
    DailyTaskUI* row = RowOf(e.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Label(row->taskDes), RdmTaskManager::GetTask(e.id).Description());
    EXPECT_EQ(Label(row->progressText), e.progress);
    EXPECT_FLOAT_EQ(row->progressFill->FillAmount(), e.fill);
    EXPECT_EQ(Label(row->rewardText), e.reward);
    EXPECT_EQ(Label(row->claimBtnText), e.button);
    EXPECT_EQ(row->claimBtn->IsInteractable(), e.interactable);
    ASSERT_TRUE(Shown(row->rewardIcon.Get()));
    const CurrencyName currency = RdmTaskManager::GetTask(e.id).currencyName;
    ASSERT_NE(row->rewardIcon->Sprite(), nullptr);
    EXPECT_EQ(row->rewardIcon->Sprite()->Name(), CurrencyManager::GetCurrencyConfig(currency).collectSprite->Name());
    // The icon of its task type.
    const auto type = static_cast<std::size_t>(row->Task()->type);
    // The icons are indexed by the numeric value of the task type, so a new type needs an icon at
    // the matching place. The check comes first because the next line indexes without one.
    ASSERT_LT(type, row->typeIcons.size());
    EXPECT_EQ(row->taskIcon->Sprite(), row->typeIcons[type]);
  }
  // Rows are named by position under the daily content, each with its claim button as a child.
  const std::vector<RdmTask*> today = tasks.DailyTaskList();
  // The loop below indexes both lists by the same position, so a difference in length has to stop
  // the test here.
  ASSERT_EQ(Panel().DailyTaskUis().size(), today.size());
  for (std::size_t i = 0; i < today.size(); ++i) {
    const DailyTaskUI& row = *Panel().DailyTaskUis()[i];
    // Compares pointers: the row must hold the manager's own task and not a copy, or later counts
    // and claims would not reach it.
    EXPECT_EQ(row.Task(), today[i]);
    EXPECT_EQ(row.GetGameObject().Path(),
              "PanelCanvas/TaskCenterPanel/Back/DailyTaskScroll/DailyTaskContent/DailyTask_" + std::to_string(i));
    EXPECT_EQ(row.GetGameObject().FindChild("ClaimBtn"), &row.claimBtn->GetGameObject());
  }
}

// Follows one claim from the tap through the video and the payment to the refusal of a second
// claim.
TEST_F(TaskCenterPanelTest, AClaimedVideoTaskPaysWithCoinsShowsClaimedAndItsVideoCountsForTheOtherVideoTasks) {
  RdmTaskManager& tasks = StartTasks(DailyFour());
  tasks.AddTaskCount(RdmTaskType::WatchVideo, 2);
  answers->byEvent["FreePP"] = Offer(CurrencyName::USD, 0.3f);
  Open();
  DailyTaskUI* row = RowOf("Video_Small");
  DailyTaskUI* big = RowOf("Video_Big");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(big, nullptr);

  Tap(row->claimBtn->GetGameObject());
  // The ads load over the frames that follow the scene's start, so the test waits for the video
  // instead of expecting it at once.
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EXPECT_FLOAT_EQ(Cash(CurrencyName::USD), 0.f) << "paid only for the watched video";
  EndVideo(true);

  EXPECT_FLOAT_EQ(Cash(CurrencyName::USD), 0.3f);
  // The balance already holds the full 0.30 here while coins are still in the air. The animation
  // only moves the displayed figure, which is checked once the coins have landed.
  EXPECT_GT(CurrencyCollectManager::FlyingCoins(), 0) << "paid with the coin animation";
  EXPECT_TRUE(RdmTaskManager::GetTask("Video_Small").isClaimed);
  EXPECT_TRUE(StoredClaimed("Video_Small")) << "saved with the claim";
  EXPECT_EQ(Label(row->claimBtnText), "Claimed");
  EXPECT_FALSE(row->claimBtn->IsInteractable());
  // The claim's own video is a watch-video step for every video task, and the rows follow.
  for (const char* id : {"Video_Big", "Card_0_WatchVideo", "Long_WatchVideo", "Video_Small"}) {
    // Each task had 2 steps and the claim's video adds one. Video_Small reaches 3 as well,
    // although its target is 2 and it is claimed, so the count is not capped at the target.
    EXPECT_EQ(RdmTaskManager::GetTask(id).currentCount, 3) << id;
  }
  // Gives the rows a frame to take over the new count; 3 of 5 is then a fill of 0.6.
  RunFrames(1, 1.f / 60.f);
  EXPECT_EQ(Label(big->progressText), "<color=red>(3/5)</color>");
  EXPECT_FLOAT_EQ(big->progressFill->FillAmount(), 0.6f);

  Run(1.5f);
  EXPECT_EQ(CurrencyCollectManager::FlyingCoins(), 0);
  EXPECT_FLOAT_EQ(CurrencyManager::GetDisplayCash(CurrencyName::USD), 0.3f) << "the coins counted the balance up";
  // A claimed row offers nothing more.
  Tap(row->claimBtn->GetGameObject());
  // Calling the handler directly goes past the disabled button, so the handler itself has to
  // refuse a claimed task.
  row->OnClaimBtnClick();
  // Leaves time for a wrongly started video to appear before the test says that there is none.
  Run(0.3f);
  EXPECT_FALSE(VideoShowing());
  EXPECT_FLOAT_EQ(Cash(CurrencyName::USD), 0.3f);
}

// The opposite of the claim above: the same task and the same video, but closed before its end.
TEST_F(TaskCenterPanelTest, AVideoClosedEarlyPaysNothingAndTheTaskStaysClaimable) {
  RdmTaskManager& tasks = StartTasks(DailyFour());
  tasks.AddTaskCount(RdmTaskType::WatchVideo, 2);
  Open();
  DailyTaskUI* row = RowOf("Video_Small");
  ASSERT_NE(row, nullptr);
  row->claimBtn->Press();
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EndVideo(false);
  // The close has already been reported when EndVideo returns. The extra frames would let a late
  // payment or claim show itself.
  Run(0.3f);
  EXPECT_FLOAT_EQ(Cash(CurrencyName::USD), 0.f);
  EXPECT_FALSE(RdmTaskManager::GetTask("Video_Small").isClaimed);
  EXPECT_EQ(Label(row->claimBtnText), "Claim");
  EXPECT_TRUE(row->claimBtn->IsInteractable());
  EXPECT_EQ(RdmTaskManager::GetTask("Video_Big").currentCount, 2) << "an unwatched video counts for nothing";
}

// `name` also becomes the ending of the test's name, so it must be unique and made of letters and
// digits only.
struct RefusedCase {
  const char* name;
  RdmNS::CanShowResult answer;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// RefusedCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ARefusedAnswer : public TaskCenterScene, public ::testing::WithParamInterface<RefusedCase> {};

// An answer without a currency of the game, or with nothing to pay, offers no reward: no amount,
// and the complete task cannot be claimed, by a tap or otherwise.
TEST_P(ARefusedAnswer, ShowsNoAmountAndCannotBeClaimed) {
  RdmTaskManager& tasks = StartTasks(DailyFour());
  tasks.AddTaskCount(RdmTaskType::WatchVideo, 2);
  answers->byEvent["FreePP"] = GetParam().answer;
  Open();
  DailyTaskUI* row = RowOf("Video_Small");
  ASSERT_NE(row, nullptr);
  // The task itself is complete at 2/2, so only the answer can be what keeps the button off in the
  // checks below.
  EXPECT_FALSE(row->IsPayable());
  EXPECT_FALSE(Shown(row->rewardText.Get()));
  EXPECT_FALSE(Shown(row->rewardIcon.Get()));
  EXPECT_EQ(Label(row->claimBtnText), "Claim");
  EXPECT_FALSE(row->claimBtn->IsInteractable());
  Tap(row->claimBtn->GetGameObject());
  // The tap tests the disabled button and this call tests the handler behind it; neither may start
  // a video.
  row->OnClaimBtnClick();
  Run(0.3f);
  EXPECT_FALSE(VideoShowing());
  EXPECT_FALSE(RdmTaskManager::GetTask("Video_Small").isClaimed);
  EXPECT_FLOAT_EQ(Cash(CurrencyName::USD), 0.f);
  // The other rows keep their offers.
  EXPECT_EQ(Label(RowOf("Video_Big")->rewardText), "$0.50");

  // A later refresh with an answer that pays makes the task claimable.
  answers->byEvent.erase("FreePP");
  // With its entry gone, FreePP gets the default offer again. `row` is still the pointer taken
  // before the refresh, so UpdateInfo has to refill the existing row and not replace it.
  Panel().UpdateInfo();
  EXPECT_TRUE(row->claimBtn->IsInteractable());
  EXPECT_EQ(Label(row->rewardText), "$0.50");
}

// Each case is refused for a reason of its own. NoCurrency is a failed answer, NothingToPay names
// a known currency with an amount of 0, and UnknownCurrency succeeds with an amount of 1, so only
// its currency can rule it out.
INSTANTIATE_TEST_SUITE_P(
    TaskCenter, ARefusedAnswer,
    ::testing::Values(RefusedCase{"NoCurrency", RdmNS::CanShowResult::Fail("block by rate 80 30")},
                      RefusedCase{"NothingToPay", Offer(CurrencyName::USD, 0.f)},
                      RefusedCase{"UnknownCurrency", RdmNS::CanShowResult::Success("EUR", true, RdmNS::PickCondition::direct,
                                                                                   RdmNS::CoinRuleType::Unknow, 1.f)}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Six video tasks with targets 1 to 6, four drawn a day.
json DailySix() {
  // The highest target is 6, so six watch-video steps complete every task, whichever four are
  // drawn.
  json configs = json::array();
  for (int i = 1; i <= 6; ++i) configs.push_back(TaskConfig("Daily_" + std::to_string(i), "WatchVideo", i, "USD", "FreePP"));
  return {{"dailyTaskCount", 4}, {"taskConfigs", configs}, {"taskGroupConfigs", json::array()}};
}

// The rows show today's list in draw order, every task unclaimed and not started.
void ExpectFreshRows(const RdmTaskManager& tasks, const TaskCenterPanel& panel) {
  const std::vector<RdmTask*> today = tasks.DailyTaskList();
  // A fatal failure in this helper ends only the helper, and the calling test goes on. The loop
  // relies on the panel having a row for each of today's tasks.
  ASSERT_EQ(today.size(), 4u);
  for (std::size_t i = 0; i < today.size(); ++i) {
    SCOPED_TRACE(today[i]->id);
    const DailyTaskUI& row = *panel.DailyTaskUis()[i];
    EXPECT_EQ(row.Task(), today[i]);
    EXPECT_TRUE(row.GetGameObject().ActiveSelf());
    EXPECT_EQ(Label(row.claimBtnText), "Claim");
    EXPECT_FALSE(row.claimBtn->IsInteractable());
    // The targets in DailySix all differ, so this text also shows that the row was filled from its
    // own task and not from another.
    EXPECT_EQ(Label(row.progressText), "<color=red>(0/" + std::to_string(today[i]->targetCount) + ")</color>");
  }
}

TEST_F(TaskCenterPanelTest, ReopenedAfterTheDeviceDateChangedItShowsTheNewUnclaimedTasks) {
  RdmTaskManager& tasks = StartTasks(DailySix());
  // Completes all four drawn tasks, so the first row can be claimed whatever task it holds.
  tasks.AddTaskCount(RdmTaskType::WatchVideo, 6);
  Open();
  DailyTaskUI* first = Panel().DailyTaskUis()[0].Get();
  first->claimBtn->Press();
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EndVideo(true);
  ASSERT_TRUE(first->Task()->isClaimed);
  // The ids are copied as strings, so the comparison at the end does not depend on what the new
  // draw does to the task objects. It covers the order as well as the choice of tasks.
  std::vector<std::string> before;
  for (const RdmTask* task : tasks.DailyTaskList()) before.push_back(task->id);
  Tap(Panel().CloseBtnBtn->GetGameObject());
  Run(0.5f);
  // The half second above lets the closing animation finish. The panel must really be hidden while
  // the date changes, or this would be the same case as the test that leaves it open.
  ASSERT_FALSE(Panel().GetGameObject().ActiveSelf());

  // A whole day forward gives a new date at any time of day. The run after it is longer than the
  // one second between the manager's checks, so the new list is drawn before the panel reopens.
  device += 24h;
  Run(1.2f);
  std::vector<std::string> after;
  for (const RdmTask* task : tasks.DailyTaskList()) after.push_back(task->id);
  Open();
  ExpectFreshRows(tasks, Panel());
  // Seeded: this draw differs from the first, as a new day's list usually does.
  EXPECT_NE(after, before);
}

TEST_F(TaskCenterPanelTest, LeftOpenOverMidnightItTakesTheNewListWithinASecond) {
  RdmTaskManager& tasks = StartTasks(DailySix());
  tasks.AddTaskCount(RdmTaskType::WatchVideo, 6);
  // Every old task is claimed, so a row that kept its old task would read "Claimed" and fail the
  // check for fresh rows.
  for (RdmTask* task : tasks.DailyTaskList()) task->SetToClaimed();
  Open();
  // Both checks may have run just before this change, so the new list can take up to 1 s for the
  // manager and 1 s more for the panel. The run of 2.2 s covers both with a small margin.
  device += 24h;
  // The manager's check runs once a scaled second, the panel's once an unscaled second after it.
  Run(2.2f);
  ExpectFreshRows(tasks, Panel());
}

TEST_F(TaskCenterPanelTest, TheLongTermTabHasOneRowPerGroupWithTheTemplatesContentAndTheDailyTabReturnsOnReopen) {
  json fields = DailyFour();
  // A third group made of sub-tasks that the first two already use, so the row count of 3 follows
  // the groups and not the number of sub-tasks, which is 2.
  fields["taskGroupConfigs"].push_back({{"id", "Both"}, {"subTaskConfigs", {"Card_0_WatchVideo", "Long_WatchVideo"}}});
  StartTasks(fields);
  TaskCenterPanel& panel = Open();
  // Measured while the daily tab is selected, so this is the full height. The button of the tab
  // that is not selected has 0.8 of it, and the two swap on each change of tab.
  const Engine::Vector2 full = panel.DailyTaskBtnImg()->GetRectTransform().SizeDelta();
  EXPECT_EQ(panel.type, TaskCenterPanel::TaskCenterType::Daily);
  EXPECT_TRUE(Shown(panel.DailyTaskScrollRect()));
  EXPECT_FALSE(Shown(panel.LongTaskScrollRect()));
  EXPECT_FLOAT_EQ(panel.LongTaskBtnImg()->GetRectTransform().SizeDelta().y, full.y * 0.8f);

  // The second pass shows that coming back to the tab uses the rows already there; building them
  // again would leave six children instead of three.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    Tap(panel.LongTaskBtnBtn->GetGameObject());
    EXPECT_EQ(panel.type, TaskCenterPanel::TaskCenterType::LongTerm);
    EXPECT_TRUE(Shown(panel.LongTaskScrollRect()));
    EXPECT_FALSE(Shown(panel.DailyTaskScrollRect()));
    EXPECT_EQ(panel.LongTaskBtnImg()->GetRectTransform().SizeDelta().y, full.y);
    EXPECT_FLOAT_EQ(panel.DailyTaskBtnImg()->GetRectTransform().SizeDelta().y, full.y * 0.8f);
    GameObject& content = panel.LongTaskContentImg()->GetGameObject();
    ASSERT_EQ(content.ChildCount(), 3u) << "one row per group, made once";
    for (std::size_t i = 0; i < 3; ++i) {
      const GameObject& row = *content.GetChild(i);
      EXPECT_EQ(row.Name(), "LongTask_" + std::to_string(i));
      const LongTaskUI& ui = *row.GetComponent<LongTaskUI>();
      // The expected texts are read from the template file, so a new wording there does not break
      // the test, while a row that overwrites them does.
      EXPECT_EQ(Label(ui.taskDes), TemplateText("TaskDes"));
      EXPECT_EQ(Label(ui.rewardText), TemplateText("RewardText"));
      EXPECT_EQ(Label(ui.redeemBtnText), TemplateText("RedeemBtnText"));
      EXPECT_FALSE(ui.redeemBtn->IsInteractable());
    }
    Tap(panel.DailyTaskBtnBtn->GetGameObject());
    EXPECT_EQ(panel.type, TaskCenterPanel::TaskCenterType::Daily);
    EXPECT_TRUE(Shown(panel.DailyTaskScrollRect()));
  }

  // Closes with the long-term tab selected, so the reopened panel has something to reset.
  Tap(panel.LongTaskBtnBtn->GetGameObject());
  Tap(panel.CloseBtnBtn->GetGameObject());
  EXPECT_FALSE(panel.isShowIng);
  Run(0.5f);
  Open();
  EXPECT_EQ(panel.type, TaskCenterPanel::TaskCenterType::Daily);
  EXPECT_TRUE(Shown(panel.DailyTaskScrollRect()));
  EXPECT_FALSE(Shown(panel.LongTaskScrollRect()));
}

TEST_F(TaskCenterPanelTest, ClosingHidesAfterTheBodyShrankAndRunsTheHideCallbackOnce) {
  StartTasks(DailyFour());
  int hides = 0;
  // Calls Show directly because the hide callback is attached to what it returns. `hides` is
  // captured by reference and has to outlive the closing.
  Panel().Show({}).OnPanelHide([&](const std::any&) { ++hides; });
  Run(0.5f);
  GameObject& back = Panel().BackImg()->GetGameObject();
  EXPECT_FLOAT_EQ(back.LocalScale().x, 1.f);
  Tap(Panel().CloseBtnBtn->GetGameObject());
  EXPECT_FALSE(Panel().isShowIng);
  // A tap runs only two frames of 1/60 s, about 0.03 s, so the closing animation is still under
  // way. The panel already counts as not showing, but its object must stay active until the body
  // has shrunk.
  EXPECT_TRUE(Panel().GetGameObject().ActiveSelf()) << "still closing";
  EXPECT_EQ(hides, 0);
  Run(0.5f);
  EXPECT_FALSE(Panel().GetGameObject().ActiveSelf());
  // Counting the calls catches a callback that runs twice as well as one that never runs.
  EXPECT_EQ(hides, 1);
}

}  // namespace
}  // namespace TaskCenterTests
