/*
 * Maps each marked panel by its class name and currency and answers lookups from that map. Awake
 * fills the map once and then publishes the manager through _instance, which the static lookups go
 * through. GetPanel throws when nothing matches, while HasPanel, IsPanelShowing and
 * FindShowingPanel answer false or null.
 */
#include "reward/redeem/RdmReusePanelManager.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "reward/redeem/RdmReUsePanelMark.h"

#include <string>

namespace {

RdmReusePanelManager& Live() {
  RdmReusePanelManager* manager = RdmReusePanelManager::Instance();
  if (manager == nullptr) throw Nubo::PanelLookupError("RdmReusePanelManager: no reusable panel manager in the scene");
  return *manager;
}

}  // namespace

RdmReusePanelManager* RdmReusePanelManager::Instance() { return _instance.Get(); }

void RdmReusePanelManager::Awake() {
  _panels.clear();
  _panelDict.clear();
  for (RdmReUsePanelMark* mark : GetGameObject().GetComponentsInChildren<RdmReUsePanelMark>(true)) {
    _panels.emplace_back(mark);
    Nubo::UIPanel* panel = mark->GetGameObject().GetComponent<Nubo::UIPanel>();
    if (panel == nullptr) {
      Engine::Log::Error("RdmReusePanelManager: \"" + mark->GetGameObject().Name() + "\" has a mark but no panel");
      continue;
    }
    // The name comes from the object's actual class, so a derived panel is filed under its own
    // name and is not found under its base's.
    const std::string& key = Qorvin::Type::Of(typeid(*panel)).FullName();
    // try_emplace leaves an existing entry alone, which is what keeps the first panel when a
    // second one claims the same currency.
    const auto [where, added] = _panelDict[key].try_emplace(mark->currencyName, panel);
    if (!added) {
      Engine::Log::Error("RdmReusePanelManager: a second " + key + " for " + std::string(ToName(mark->currencyName)) +
                         " (\"" + mark->GetGameObject().Name() + "\") is ignored");
    }
  }
  // Set last, so lookups reach this manager only once its map is complete.
  _instance = this;
}

void RdmReusePanelManager::OnDestroy() {
  // The check matters when a new manager has already taken over: the old one's destruction must
  // not clear it.
  if (_instance.Get() == this) _instance = {};
}

Nubo::UIPanel& RdmReusePanelManager::GetPanel(std::string_view typeFullName, CurrencyName currencyName) {
  const RdmReusePanelManager& manager = Live();
  const auto type = manager._panelDict.find(typeFullName);
  if (type != manager._panelDict.end()) {
    const auto instance = type->second.find(currencyName);
    if (instance != type->second.end()) {
      // A panel destroyed since Awake leaves an empty handle and ends in the same exception as one
      // that never existed.
      if (Nubo::UIPanel* panel = instance->second.Get()) return *panel;
    }
  }
  throw Nubo::PanelLookupError("RdmReusePanelManager: no " + std::string(typeFullName) + " for " +
                               std::string(ToName(currencyName)));
}

// Applies the same tests as GetPanel, including the live handle, so a true answer means an
// immediate GetPanel will not throw.
bool RdmReusePanelManager::HasPanel(std::string_view typeFullName, CurrencyName currencyName) {
  const RdmReusePanelManager* manager = Instance();
  if (manager == nullptr) return false;
  const auto type = manager->_panelDict.find(typeFullName);
  if (type == manager->_panelDict.end()) return false;
  const auto instance = type->second.find(currencyName);
  return instance != type->second.end() && instance->second.Get() != nullptr;
}

bool RdmReusePanelManager::IsPanelShowing(std::string_view typeFullName) {
  return FindShowingPanel(typeFullName) != nullptr;
}

Nubo::UIPanel* RdmReusePanelManager::FindShowingPanel(std::string_view typeFullName) {
  const RdmReusePanelManager* manager = Instance();
  if (manager == nullptr) return nullptr;
  const auto type = manager->_panelDict.find(typeFullName);
  if (type == manager->_panelDict.end()) return nullptr;
  // Walked in the order of the CurrencyName values; if several are showing, the lowest one is
  // returned.
  for (const auto& [currency, handle] : type->second) {
    if (Nubo::UIPanel* panel = handle.Get(); panel != nullptr && panel->isShowIng) return panel;
  }
  return nullptr;
}
