/*
 * Runs the two task lists and the panel's opening and closing. Tab clicks and LShow set type and
 * refresh the matching list, and Update rechecks the daily list while it shows. Both refreshes
 * select the tab, take one row per entry through RowAt and hide the rows left over; rows are
 * reused by position, so a row's task can change at any refresh. Closing ends in FinishHide,
 * called when the body's tween completes.
 */
#include "reward/taskcenter/TaskCenterPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "reward/tasks/RdmTaskManager.h"

#include <string>

namespace {

// The tab picture is near white: gold when selected, pale blue when not.
const Engine::Color SelectedTabTint{1.f, 0.8f, 0.32f, 1.f};
const Engine::Color UnselectedTabTint{0.66f, 0.74f, 0.95f, 1.f};

// The row at `index` of a tab: the one made before, else a new one from the template under the
// tab's content, named prefix + index. Null (logged) when the scene data cannot make one.
template <class Row>
Row* RowAt(std::vector<Engine::Handle<Row>>& rows, std::size_t index, const Engine::TemplateAsset* rowTemplate,
           Engine::Component* content, const std::string& prefix) {
  // A slot whose row was destroyed holds a dead handle; the code then goes on to make a new row
  // for that same slot.
  if (index < rows.size()) {
    if (Row* row = rows[index].Get()) return row;
  }
  if (rowTemplate == nullptr || content == nullptr) {
    Engine::Log::Error("TaskCenterPanel: no row template or no content for " + prefix + " rows");
    return nullptr;
  }
  Engine::GameObject* object = Engine::GameObject::Instantiate(*rowTemplate, &content->GetGameObject());
  if (object == nullptr) return nullptr;
  object->SetName(prefix + std::to_string(index));
  Row* row = object->GetComponent<Row>();
  if (row == nullptr) {
    Engine::Log::Error("TaskCenterPanel: the row template '" + rowTemplate->Name() + "' has no row component");
    // Without this, each refresh would leave one more useless object under the content.
    Engine::GameObject::Destroy(Engine::Handle<Engine::GameObject>(object));
    return nullptr;
  }
  // Callers ask for indices from 0 upwards without gaps, so an index that is not below the size
  // equals it. With 3 rows, a dead row 1 is replaced in place and row 3 is appended.
  if (index < rows.size()) {
    rows[index] = row;
  } else {
    rows.emplace_back(row);
  }
  return row;
}

// Rows from `from` on take no part in the tab.
template <class Row>
void HideRowsFrom(const std::vector<Engine::Handle<Row>>& rows, std::size_t from) {
  // With 5 rows made and 3 tasks today, from is 3 and rows 3 and 4 are switched off; they stay in
  // the list for later use.
  for (std::size_t i = from; i < rows.size(); ++i) {
    if (Row* row = rows[i].Get()) row->GetGameObject().SetActive(false);
  }
}

void ScrollToTop(Engine::Component* content) {
  if (content == nullptr) return;
  if (auto* rect = content->GetGameObject().GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0.f, 0.f});
}

}  // namespace

void TaskCenterPanel::Awake() {
  TaskCenterPanelComponents::Awake();
  // Read before SelectTab first changes a tab's size, and used for both tabs. Read from an already
  // lowered tab, the height would shrink again: 100 to 80, then to 64.
  if (Engine::Image* daily = DailyTaskBtnImg()) _topBtnSize = daily->GetRectTransform().SizeDelta();
}

void TaskCenterPanel::BindButtonEvent() {
  const auto bind = [](const Engine::Handle<Engine::Button>& button, Engine::Connection& connection, auto handler) {
    if (Engine::Button* live = button.Get()) connection = live->OnClick().Connect(handler);
  };
  bind(DailyTaskBtnBtn, _dailyTaskBtnClick, [this] { OnDailyTaskBtnBtnClick(); });
  bind(LongTaskBtnBtn, _longTaskBtnClick, [this] { OnLongTaskBtnBtnClick(); });
  bind(CloseBtnBtn, _closeBtnClick, [this] { OnCloseBtnBtnClick(); });
}

void TaskCenterPanel::OnDailyTaskBtnBtnClick() {
  // UpdateDailyInfo does not set type itself. Update and UpdateInfo go by it, so it has to change
  // together with the visible tab.
  type = TaskCenterType::Daily;
  UpdateDailyInfo();
}

void TaskCenterPanel::OnLongTaskBtnBtnClick() {
  type = TaskCenterType::LongTerm;
  UpdateLongInfo();
}

void TaskCenterPanel::OnCloseBtnBtnClick() {
  if (isShowIng) Hide();
}

void TaskCenterPanel::UpdateInfo() {
  if (type == TaskCenterType::Daily) {
    UpdateDailyInfo();
  } else {
    UpdateLongInfo();
  }
}

void TaskCenterPanel::SelectTab(TaskCenterType selected) {
  const auto look = [this](Engine::Image* tab, bool isSelected) {
    if (tab == nullptr) return;
    // Only the height changes: a 200 by 100 tab becomes 200 by 80 when unselected.
    const Engine::Vector2 size = isSelected ? _topBtnSize : Engine::Vector2{_topBtnSize.x, _topBtnSize.y * UnselectedTabHeight};
    tab->GetRectTransform().SetSizeDelta(size);
    tab->color = isSelected ? SelectedTabTint : UnselectedTabTint;
  };
  const bool daily = selected == TaskCenterType::Daily;
  look(DailyTaskBtnImg(), daily);
  look(LongTaskBtnImg(), !daily);
  if (Engine::RectTransform* scroll = DailyTaskScrollRect()) scroll->GetGameObject().SetActive(daily);
  if (Engine::RectTransform* scroll = LongTaskScrollRect()) scroll->GetGameObject().SetActive(!daily);
}

void TaskCenterPanel::UpdateDailyInfo() {
  SelectTab(TaskCenterType::Daily);
  // A refresh counts as a check, so the next comparison comes a full interval later.
  _sinceListCheck = 0.f;
  RdmTaskManager* tasks = RdmTaskManager::Instance();
  if (tasks == nullptr) {
    Engine::Log::Error("TaskCenterPanel: no RdmTaskManager in the scene, so no daily tasks to show");
    HideRowsFrom(_dailyTaskUis, 0);
    return;
  }
  const std::vector<RdmTask*> today = tasks->DailyTaskList();
  // The whole list is recorded before any row is made. If a row then fails, ShowsToday still
  // matches, and Update does not repeat the attempt and its log entry every second.
  _shownTaskIds.clear();
  for (const RdmTask* task : today) _shownTaskIds.push_back(task->id);
  std::size_t shown = 0;
  for (RdmTask* task : today) {
    DailyTaskUI* row = RowAt(_dailyTaskUis, shown, dailyTaskUiTemplate.get(), DailyTaskContentImg(), "DailyTask_");
    // The next task would ask for the same index with the same template and content, so the loop
    // stops instead of skipping.
    if (row == nullptr) break;
    row->GetGameObject().SetActive(true);
    row->UpdateInfo(*task);
    ++shown;
  }
  HideRowsFrom(_dailyTaskUis, shown);
}

void TaskCenterPanel::UpdateLongInfo() {
  SelectTab(TaskCenterType::LongTerm);
  RdmTaskManager* tasks = RdmTaskManager::Instance();
  if (tasks == nullptr) {
    Engine::Log::Error("TaskCenterPanel: no RdmTaskManager in the scene, so no task groups to show");
    HideRowsFrom(_longTaskUis, 0);
    return;
  }
  std::size_t shown = 0;
  for (const RdmTaskGroupConfig& config : tasks->taskGroupConfigs) {
    const RdmTaskGroup* group = tasks->GetTaskGroup(config.id);
    // Skipped without using up an index, so the rows stay contiguous.
    if (group == nullptr) continue;
    LongTaskUI* row = RowAt(_longTaskUis, shown, longTaskUiTemplate.get(), LongTaskContentImg(), "LongTask_");
    if (row == nullptr) break;
    row->GetGameObject().SetActive(true);
    row->UpdateInfo(*group);
    ++shown;
  }
  HideRowsFrom(_longTaskUis, shown);
}

bool TaskCenterPanel::ShowsToday() const {
  const RdmTaskManager* tasks = RdmTaskManager::Instance();
  // With no manager there is nothing to compare, and answering true keeps Update from refreshing,
  // and logging the error, at each check.
  if (tasks == nullptr) return true;
  const std::vector<RdmTask*> today = tasks->DailyTaskList();
  if (today.size() != _shownTaskIds.size()) return false;
  for (std::size_t i = 0; i < today.size(); ++i) {
    // Order counts: the same ids in another order make a refresh, because rows are bound by
    // position.
    if (today[i]->id != _shownTaskIds[i]) return false;
  }
  return true;
}

void TaskCenterPanel::Update() {
  if (!isShowIng || type != TaskCenterType::Daily) return;
  // Unscaled time keeps the check going while the game's time scale is 0.
  _sinceListCheck += Engine::Time::UnscaledDeltaTime();
  if (_sinceListCheck < DailyListCheckSeconds) return;
  _sinceListCheck = 0.f;
  if (!ShowsToday()) UpdateDailyInfo();
}

// The fade is stopped through the image and the scalings through their game objects, matching what
// LShow and LHide animate. A new tween on a different target needs its own line here.
void TaskCenterPanel::StopAnimations() {
  if (Engine::Image* black = BlackImg()) Engine::Tween::KillTarget(black->Self());
  if (Engine::Image* back = BackImg()) Engine::Tween::KillTarget(back->GetGameObject().Self());
  if (Engine::Button* close = CloseBtnBtn.Get()) Engine::Tween::KillTarget(close->GetGameObject().Self());
}

void TaskCenterPanel::LShow() {
  TaskCenterPanelComponents::LShow();
  // Stops a close that is still running; left alive, its completion would call FinishHide on the
  // panel just reopened.
  StopAnimations();
  type = TaskCenterType::Daily;
  UpdateDailyInfo();
  ScrollToTop(DailyTaskContentImg());
  ScrollToTop(LongTaskContentImg());
  if (Engine::Image* black = BlackImg()) {
    black->SetAlpha(0.f);
    Engine::UITweens::Fade(*black, BlackAlpha, FadeSeconds);
  }
  for (Engine::Component* part : {static_cast<Engine::Component*>(BackImg()), static_cast<Engine::Component*>(CloseBtnBtn.Get())}) {
    if (part == nullptr) continue;
    // Starts from nothing whatever scale a stopped tween left. OutBack then overshoots full size
    // briefly before settling.
    part->GetGameObject().SetLocalScale({0.f, 0.f, 1.f});
    Engine::TweenLocalScale(part->GetGameObject(), 1.f, ScaleSeconds).SetEase(Engine::Ease::OutBack);
  }
}

void TaskCenterPanel::LHide() {
  StopAnimations();
  if (Engine::Image* black = BlackImg()) Engine::UITweens::Fade(*black, 0.f, FadeSeconds);
  if (Engine::Button* close = CloseBtnBtn.Get()) {
    Engine::TweenLocalScale(close->GetGameObject(), 0.f, ScaleSeconds).SetEase(Engine::Ease::InBack);
  }
  Engine::Image* back = BackImg();
  // With no body there is no tween to complete, so the hide is finished here; otherwise the panel
  // would never count as hidden.
  if (back == nullptr) {
    FinishHide();
    return;
  }
  // The panel can be destroyed while the tween runs, so the callback holds a handle and does
  // nothing once it no longer resolves.
  const Engine::Handle<Engine::Component> self = Self();
  Engine::TweenLocalScale(back->GetGameObject(), 0.f, ScaleSeconds)
      .SetEase(Engine::Ease::InBack)
      .OnComplete([self] {
        if (auto* panel = dynamic_cast<TaskCenterPanel*>(self.Get())) panel->FinishHide();
      });
}
