// The state-machine module (priority 60): registers machines by owner type and name and drives
// every registered one each frame and physics step, in registration order. A pass walks a copy
// of the list (reused, so passes allocate nothing): a machine destroyed during it is skipped, one
// created during it is first driven by the next pass. Shutdown shuts every machine down.
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/ManagerBase.h"
#include "framework/fsm/IFsmManager.h"

namespace Qorvin {

class FsmManager : public ManagerBase, public IFsmManager {
 public:
  int Priority() const override { return 60; }

  std::size_t Count() const override { return m_Fsms.size(); }
  std::vector<FsmBase*> GetAllFsms() const override;
  void GetAllFsms(std::vector<FsmBase*>* results) const override;

  void InitModule() override;
  void UpdateModule(float elapseSeconds, float realElapseSeconds) override;
  void FixedUpdateModule(float elapseSeconds, float realElapseSeconds) override;
  void ShutDownModule() override;

 protected:
  FsmBase* Find(const TypeNamePair& key) const override;
  void Register(TypeNamePair key, std::unique_ptr<FsmBase> fsm) override;
  bool DestroyKey(const TypeNamePair& key) override;

 private:
  template <typename Step>
  void RunPass(Step&& step);
  void Retire(std::unique_ptr<FsmBase> fsm);

  std::vector<std::pair<TypeNamePair, std::unique_ptr<FsmBase>>> m_Fsms;
  std::vector<FsmBase*> m_TempFsms;
  // Machines destroyed during a pass wait here until it ends, so the pass's copy never points at
  // an object the reference pool may have dropped.
  std::vector<std::unique_ptr<FsmBase>> _retired;
  int _passDepth = 0;
};

}  // namespace Qorvin
