// Hands out the one instance of a per-currency panel type (reward popup, wallet, card detail,
// rules, cash-not-enough, redeemed list) for a currency. The component sits above those panels in
// the scene; it maps every RdmReUsePanelMark below it (inactive ones too) once, when created.
// Asking for a type or currency without an instance throws PanelLookupError; a second instance
// of one type for one currency is a scene error, logged, and the first one is kept.
// Main thread only.
#pragma once

#include "framework/core/Type.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "reward/common/CurrencyName.h"
#include "ui/panels/PanelLookupError.h"
#include "ui/panels/UIPanel.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class RdmReUsePanelMark;

class RdmReusePanelManager : public Engine::Component {
 public:
  // The live manager, else null.
  static RdmReusePanelManager* Instance();

  template <class T>
  static T& GetPanel(CurrencyName currencyName) {
    auto* panel = dynamic_cast<T*>(&GetPanel(Qorvin::Type::Of<T>().FullName(), currencyName));
    if (panel == nullptr) throw Nubo::PanelLookupError("RdmReusePanelManager: the panel has another type");
    return *panel;
  }
  // The same by the panel class's full name, for layers below the panel's own library.
  static Nubo::UIPanel& GetPanel(std::string_view typeFullName, CurrencyName currencyName);
  // Whether the type has an instance for the currency (never throws).
  static bool HasPanel(std::string_view typeFullName, CurrencyName currencyName);

  template <class T>
  static bool IsPanelShowing() {
    return IsPanelShowing(Qorvin::Type::Of<T>().FullName());
  }
  // True while any instance of the type, of any currency, is showing.
  static bool IsPanelShowing(std::string_view typeFullName);
  // A showing instance of the type, of any currency, else null (script targets, state dumps).
  static Nubo::UIPanel* FindShowingPanel(std::string_view typeFullName);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<Engine::Handle<RdmReUsePanelMark>> _panels;
  std::map<std::string, std::map<CurrencyName, Engine::Handle<Nubo::UIPanel>>, std::less<>> _panelDict;
  inline static Engine::Handle<RdmReusePanelManager> _instance;
};
