// The panel manager: a component on the root that every pre-placed panel sits under. When it is
// made (or first asked for) it collects every UIPanel of its subtree, inactive ones included,
// registers those with addToUIManager under their class's dotted full name (a later panel of a
// class replaces an earlier one) and sets each panel's isShowIng from its object's state.
// Panels added to the tree later are not registered. Lookups of a class with no live registered
// panel throw PanelLookupError to the caller.
//
// Instance() with no panel manager in the loaded scenes throws PanelLookupError as well: it never
// makes one, because a stand-in manager would stay the instance and hide the real panel root once
// that loads. TryInstance() answers null instead. Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Type.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "ui/panels/PanelLookupError.h"
#include "ui/panels/UIPanel.h"

namespace Nubo {

class UIManager : public Engine::Component {
 public:
  static UIManager& Instance();
  // The live manager, else the one found in the loaded scenes (initialised), else null.
  static UIManager* TryInstance();

  // Becomes the instance and registers the panels, unless a live instance exists already.
  UIManager& Init();

  template <class T>
  T& GetPanel() const {
    const std::string& name = Qorvin::Type::Of<T>().FullName();
    T* panel = dynamic_cast<T*>(FindPanel(name));
    if (panel == nullptr) throw PanelLookupError("Nubo.UIManager: no panel registered for " + name);
    return *panel;
  }
  template <class T>
  T& ShowPanel() const {
    T& panel = GetPanel<T>();
    panel.Show({});
    return panel;
  }
  template <class T>
  T& HidePanel() const {
    T& panel = GetPanel<T>();
    panel.Hide({});
    return panel;
  }

  // The live panel registered under that full class name, or null.
  UIPanel* FindPanel(std::string_view fullName) const;
  // Full class names of the registered panels that count as shown, for state dumps.
  std::vector<std::string> ShownPanelNames() const;
  const std::vector<Engine::Handle<UIPanel>>& Panels() const { return _panels; }

 protected:
  void Awake() override { Init(); }

 private:
  std::vector<Engine::Handle<UIPanel>> _panels;
  std::map<std::string, Engine::Handle<UIPanel>, std::less<>> _panelDict;
  inline static Engine::Handle<UIManager> _instance;
};

// The static entry points of a panel class T (derive T from PanelEntry<T>): Panel(),
// ShowPanel(args...) and HidePanel([arg]) through the panel manager's instance.
template <class T>
class PanelEntry {
 public:
  static T& Panel() { return UIManager::Instance().GetPanel<T>(); }
  template <class... A>
  static T& ShowPanel(A&&... args) {
    T& panel = Panel();
    panel.Show(std::vector<std::any>{std::any(std::forward<A>(args))...});
    return panel;
  }
  static T& HidePanel(std::any arg = {}) {
    T& panel = Panel();
    panel.Hide(std::move(arg));
    return panel;
  }
};

}  // namespace Nubo
