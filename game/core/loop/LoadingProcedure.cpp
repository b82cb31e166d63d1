/*
 * Carries the loading view through one phase: entering finds and prepares it, updates advance it
 * until it reports completion, and leaving destroys it. The handle _loadingView is the only state
 * kept between these calls.
 */
#include "game/core/loop/LoadingProcedure.h"

#include "framework/core/QorvinException.h"
#include "game/core/loop/GameProceduce.h"
#include "platform/engine/GameObject.h"

void LoadingProcedure::OnEnter(Qorvin::IFsm<Qorvin::IProcedureManager>* fsm) {
  ProcedureBase::OnEnter(fsm);
  LoadingView* view = Engine::GameObject::FindObjectOfType<LoadingView>();
  if (view == nullptr) throw Qorvin::QorvinException("the start scene has no LoadingView");
  _loadingView = view;
  view->InitView();
}

void LoadingProcedure::OnUpdate(Qorvin::IFsm<Qorvin::IProcedureManager>* fsm, float elapseSeconds,
                                float realElapseSeconds) {
  ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
  LoadingView* view = _loadingView.Get();
  // The view may be destroyed from elsewhere; the handle then yields null and the phase makes no
  // further progress.
  if (view == nullptr) return;
  if (view->UpdateLoadProgress(elapseSeconds)) ChangeState<GameProceduce>(fsm);
}

void LoadingProcedure::OnLeave(Qorvin::IFsm<Qorvin::IProcedureManager>* fsm, bool isShutdown) {
  // The object is destroyed through the handle, so this has to come before the Reset.
  if (LoadingView* view = _loadingView.Get()) Engine::GameObject::Destroy(view->GetGameObject().Self());
  _loadingView.Reset();
  ProcedureBase::OnLeave(fsm, isShutdown);
}
