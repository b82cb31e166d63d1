/*
 * Ties the panel framework's component classes to the names under which a registry knows them.
 */
#include "ui/panels/PanelRegistration.h"

#include "ui/panels/UIManager.h"
#include "ui/panels/UIPanelIgnoreComponent.h"
#include "ui/panels/UIPanelScriptNameSet.h"

namespace Nubo {

void RegisterPanelComponents(Engine::ComponentRegistry& registry) {
  registry.Register<UIManager>("Nubo.UIManager");
  // Goes through RegisterPanelType because that adds the addToUIManager setter, which a plain
  // Register call would leave out.
  RegisterPanelType<UIPanel>(registry, "UIPanel");
  registry.Register<UIPanelIgnoreComponent>("UIPanelIgnoreComponent");
  registry.Register<UIPanelScriptNameSet>("UIPanelScriptNameSet").Field("scriptName", &UIPanelScriptNameSet::scriptName);
}

void RegisterPanelComponents() { RegisterPanelComponents(Engine::ComponentRegistry::Global()); }

}  // namespace Nubo
