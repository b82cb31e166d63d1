// The task center, opened from the redeem entry strip with no arguments: a daily tab with a row
// per task of today's daily list (progress, reward, claim through a rewarded video) and a
// long-term tab with a row per task group. It opens on the daily tab every time; the selected
// tab is the taller one and gold (the other is 0.8 of its height and pale blue). Rows are made
// from the row templates on first need, named DailyTask_<i> / LongTask_<i> under the tab's
// content, and reused after; rows past today's list are hidden. While the daily tab shows, a new
// daily list (the date changed) replaces the rows within a second. Opening fades the backdrop in
// and scales the body up; closing reverses it and the panel counts as hidden (its hide callback
// runs) once the body has shrunk away. Scaled time for the animations; main thread only.
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Signal.h"
#include "reward/taskcenter/DailyTaskUI.h"
#include "reward/taskcenter/LongTaskUI.h"
#include "reward/taskcenter/TaskCenterPanelComponents.h"
#include "ui/panels/UIManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TaskCenterPanel : public TaskCenterPanelComponents, public Nubo::PanelEntry<TaskCenterPanel> {
 public:
  enum class TaskCenterType : std::int32_t { Daily = 0, LongTerm = 1 };

  static constexpr float UnselectedTabHeight = 0.8f;
  static constexpr float BlackAlpha = 0.75f;
  static constexpr float FadeSeconds = 0.3f;
  static constexpr float ScaleSeconds = 0.4f;
  // How often the shown daily tab looks for a new daily list (unscaled seconds).
  static constexpr float DailyListCheckSeconds = 1.f;

  TaskCenterType type = TaskCenterType::Daily;
  // Scene data: the row templates.
  std::shared_ptr<const Engine::TemplateAsset> dailyTaskUiTemplate;
  std::shared_ptr<const Engine::TemplateAsset> longTaskUiTemplate;

  // Refreshes the tab shown.
  void UpdateInfo();
  void UpdateDailyInfo();
  void UpdateLongInfo();

  void OnDailyTaskBtnBtnClick();
  void OnLongTaskBtnBtnClick();
  void OnCloseBtnBtnClick();

  // The rows made so far, in order.
  const std::vector<Engine::Handle<DailyTaskUI>>& DailyTaskUis() const { return _dailyTaskUis; }
  const std::vector<Engine::Handle<LongTaskUI>>& LongTaskUis() const { return _longTaskUis; }

 protected:
  void Awake() override;
  void Update() override;
  void BindButtonEvent() override;
  void LShow() override;
  void LHide() override;

 private:
  // The selected tab at full size and gold, the other lower and pale; shows the selected list.
  void SelectTab(TaskCenterType selected);
  // Whether the last daily refresh showed today's list (a draw since changes it).
  bool ShowsToday() const;
  void StopAnimations();
  void FinishHide() { TaskCenterPanelComponents::LHide(); }

  std::vector<Engine::Handle<DailyTaskUI>> _dailyTaskUis;
  std::vector<Engine::Handle<LongTaskUI>> _longTaskUis;
  Engine::Vector2 _topBtnSize{};
  // Ids of the daily list the rows were last bound to, in order.
  std::vector<std::string> _shownTaskIds;
  float _sinceListCheck = 0.f;
  Engine::Connection _dailyTaskBtnClick;
  Engine::Connection _longTaskBtnClick;
  Engine::Connection _closeBtnClick;
};
