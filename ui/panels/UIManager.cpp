/*
 * Finds the live panel manager and keeps its index of panels by full class name. Lookups try the
 * shared static handle first and search the scenes only when it holds nothing live. Whether Awake
 * or such a lookup comes first, Init fills the list and the map, and later queries read them
 * without walking the tree again.
 */
#include "ui/panels/UIManager.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace Nubo {

UIManager* UIManager::TryInstance() {
  if (UIManager* live = _instance.Get()) return live;
  UIManager* found = Engine::GameObject::FindObjectOfType<UIManager>();
  return found != nullptr ? &found->Init() : nullptr;
}

UIManager& UIManager::Instance() {
  if (UIManager* manager = TryInstance()) return *manager;
  Engine::Log::Error("Nubo.UIManager: no panel manager in the loaded scenes");
  throw PanelLookupError("Nubo.UIManager: no panel manager in the loaded scenes");
}

UIManager& UIManager::Init() {
  if (_instance.Get() != nullptr) return *this;
  _instance = this;
  _panels.clear();
  _panelDict.clear();
  for (UIPanel* panel : GetGameObject().GetComponentsInChildren<UIPanel>(true)) {
    _panels.emplace_back(panel);
    if (panel->addToUIManager) {
      // typeid of the dereferenced panel gives its most derived class, so the key equals the name
      // GetPanel builds from that exact T, not from a base class.
      _panelDict.insert_or_assign(Qorvin::Type::Of(typeid(*panel)).FullName(), Engine::Handle<UIPanel>(panel));
    }
    panel->isShowIng = panel->GetGameObject().ActiveInHierarchy();
  }
  return *this;
}

UIPanel* UIManager::FindPanel(std::string_view fullName) const {
  const auto found = _panelDict.find(fullName);
  return found == _panelDict.end() ? nullptr : found->second.Get();
}

std::vector<std::string> UIManager::ShownPanelNames() const {
  std::vector<std::string> names;
  for (const auto& [name, panel] : _panelDict) {
    if (const UIPanel* live = panel.Get(); live != nullptr && live->isShowIng) names.push_back(name);
  }
  return names;
}

}  // namespace Nubo
