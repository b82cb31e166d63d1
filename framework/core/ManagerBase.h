// The base of every framework module. The framework entry builds modules, keeps them ordered by
// Priority (lower first), calls their passes once per frame and physics step, and shuts them down
// in reverse order when it is destroyed. Main thread only.
#pragma once

namespace Qorvin {

class ManagerBase {
 public:
  virtual ~ManagerBase() = default;

  virtual int Priority() const { return 0; }
  // Once, right after the entry has placed the new module in its list.
  virtual void InitModule() = 0;
  // Once per frame: scaled and unscaled frame time in seconds.
  virtual void UpdateModule(float elapseSeconds, float realElapseSeconds) = 0;
  // Once per physics step: the fixed step length and the unscaled frame time in seconds.
  virtual void FixedUpdateModule(float elapseSeconds, float realElapseSeconds) {
    (void)elapseSeconds;
    (void)realElapseSeconds;
  }
  virtual void ShutDownModule() = 0;
};

}  // namespace Qorvin
