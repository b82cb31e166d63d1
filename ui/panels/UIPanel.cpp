/*
 * Runs the show and hide cycle that panels share: Show and Hide update the state, then hand over
 * to the virtual LShow and LHide, which switch the object on or off. The hide argument is stored
 * before LHide because the callback may read it only later, when an override has ended its
 * animation.
 */
#include "ui/panels/UIPanel.h"

namespace Nubo {

void UIPanel::Awake() {
  panelRect = GetGameObject().GetComponent<Engine::RectTransform>();
  isShowIng = true;
}

UIPanel& UIPanel::Show(std::vector<std::any> args) {
  if (!args.empty()) Args = std::move(args);
  GetOnPanelHideAction = nullptr;
  GetOnPanelShowAction = nullptr;
  isShowIng = true;
  LShow();
  return *this;
}

UIPanel& UIPanel::Hide(std::any arg) {
  hideArg = std::move(arg);
  isShowIng = false;
  LHide();
  return *this;
}

UIPanel& UIPanel::OnPanelHide(PanelHideAction action) {
  GetOnPanelHideAction = std::move(action);
  return *this;
}

UIPanel& UIPanel::OnPanelShow(PanelShowAction action) {
  GetOnPanelShowAction = std::move(action);
  return *this;
}

void UIPanel::InvokeHideAction() {
  if (!GetOnPanelHideAction) return;
  // A copy: the callback may show this panel again (which clears the field) while it runs.
  const PanelHideAction run = GetOnPanelHideAction;
  run(hideArg);
}

void UIPanel::InvokeShowAction() {
  if (!GetOnPanelShowAction) return;
  const PanelShowAction run = GetOnPanelShowAction;
  run();
}

void UIPanel::LShow() { GetGameObject().SetActive(true); }

void UIPanel::LHide() {
  // Deactivation comes first, so a callback that shows this panel again is not undone by it.
  GetGameObject().SetActive(false);
  InvokeHideAction();
}

}  // namespace Nubo
