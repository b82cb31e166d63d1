// Registers the panel framework's components with the component registry so scenes and templates
// can carry them: "Nubo.UIManager" (the panel root), "UIPanel", "UIPanelIgnoreComponent",
// "UIPanelScriptNameSet" (field scriptName). RegisterPanelType<T> registers a panel class with
// the UIPanel field addToUIManager. Call at start-up, before scenes load. Main thread only.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "ui/panels/UIPanel.h"

namespace Nubo {

template <class T>
Engine::ComponentTypeBuilder<T> RegisterPanelType(Engine::ComponentRegistry& registry, std::string name) {
  auto builder = registry.Register<T>(std::move(name));
  builder.Setter("addToUIManager", [](T& panel, const nlohmann::json& value, Engine::FieldContext& context) {
    Engine::ReadField(value, static_cast<UIPanel&>(panel).addToUIManager, context);
  });
  return builder;
}

void RegisterPanelComponents(Engine::ComponentRegistry& registry);
void RegisterPanelComponents();  // into ComponentRegistry::Global()

}  // namespace Nubo
