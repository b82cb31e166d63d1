// The loading phase: fills the start scene's LoadingView over its loadLife of scaled time, then
// changes to the game phase and destroys the view's object. Entering without a LoadingView in
// the loaded scenes throws (the phase cannot run). Main thread only.
#pragma once

#include "framework/fsm/ProcedureBase.h"
#include "game/core/LoadingView.h"
#include "platform/engine/Handle.h"

class LoadingProcedure : public Qorvin::ProcedureBase {
 public:
  void OnEnter(Qorvin::IFsm<Qorvin::IProcedureManager>* fsm) override;
  void OnUpdate(Qorvin::IFsm<Qorvin::IProcedureManager>* fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(Qorvin::IFsm<Qorvin::IProcedureManager>* fsm, bool isShutdown) override;

 private:
  Engine::Handle<LoadingView> _loadingView;
};
