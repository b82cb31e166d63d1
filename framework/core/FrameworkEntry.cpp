/*
 * Drives the modules through one priority-ordered list that both frame passes walk with RunPass. A
 * module may change that list while a pass is running, so _listVersion tells the pass to stop, and
 * _passDepth decides whether OnDestroy frees the modules at once or parks them in _retired.
 */
#include "framework/core/FrameworkEntry.h"

#include <exception>
#include <string>

#include "framework/core/KitLog.h"
#include "platform/engine/Time.h"

namespace Qorvin {

void FrameworkEntry::Awake() {
  types.Clear();
  for (const GameClass* gameClass : GameClasses::All()) types.Add(*gameClass);
}

ManagerBase* FrameworkEntry::CreateManager(const Type& managerType) {
  std::unique_ptr<ManagerBase> manager = managerType.CreateAs<ManagerBase>();
  if (!manager) {
    KitLog::Error("Can not create manager '" + managerType.FullName() + "': it is not a buildable ManagerBase.");
    return nullptr;
  }
  const int priority = manager->Priority();
  // Equal priorities are skipped too: with 0, 5, 5, 10 in the list, a new 5 lands just before the
  // 10.
  auto place = m_Managers.begin();
  while (place != m_Managers.end() && (*place)->Priority() <= priority) ++place;
  ManagerBase& created = **m_Managers.insert(place, std::move(manager));
  ++_listVersion;
  // The module is already listed here, so a GetManager call for its type from inside InitModule
  // finds it instead of building another.
  created.InitModule();
  return &created;
}

template <typename Pass>
void FrameworkEntry::RunPass(Pass&& pass) {
  // Counting in a destructor keeps the depth right when a module throws, and a nested pass leaves
  // the freeing to the outermost one.
  struct Depth {
    FrameworkEntry& entry;
    explicit Depth(FrameworkEntry& e) : entry(e) { ++entry._passDepth; }
    ~Depth() {
      if (--entry._passDepth == 0) entry._retired.clear();
    }
  } depth(*this);
  const std::uint64_t version = _listVersion;
  for (const auto& manager : m_Managers) {
    pass(*manager);
    // Checked before the iterator advances, since OnDestroy may have moved its node to _retired.
    // An emptied list stops the pass without an error.
    if (_listVersion != version) {
      if (!m_Managers.empty()) KitLog::Error("The manager list changed during a pass; the pass stops.");
      return;
    }
  }
}

void FrameworkEntry::Update() {
  const float elapse = Engine::Time::DeltaTime();
  const float realElapse = Engine::Time::UnscaledDeltaTime();
  RunPass([=](ManagerBase& manager) { manager.UpdateModule(elapse, realElapse); });
}

void FrameworkEntry::FixedUpdate() {
  const float elapse = Engine::Time::FixedDeltaTime();
  const float realElapse = Engine::Time::UnscaledDeltaTime();
  RunPass([=](ManagerBase& manager) { manager.FixedUpdateModule(elapse, realElapse); });
}

void FrameworkEntry::OnDestroy() {
  // Every module gets its shutdown even if an earlier one throws: one faulty module must not
  // leave the others (open files, subscriptions) behind.
  for (auto it = m_Managers.rbegin(); it != m_Managers.rend(); ++it) {
    try {
      (*it)->ShutDownModule();
    } catch (const std::exception& error) {
      KitLog::Error("ShutDownModule of '" + Type::Of(typeid(**it)).FullName() + "' failed: " + error.what());
    }
  }
  if (_passDepth > 0) {
    // Splicing moves the nodes without destroying the modules, so the one whose method is still on
    // the stack stays alive.
    _retired.splice(_retired.end(), m_Managers);
  } else {
    while (!m_Managers.empty()) m_Managers.pop_back();
  }
  ++_listVersion;
  SceneSingleton<FrameworkEntry>::OnDestroy();
}

}  // namespace Qorvin
