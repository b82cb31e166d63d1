// Registers every UI component type with the component registry so scenes and templates in
// JSON can carry them. Type names are the class names ("Image", "Text", "Button", ...); fields
// are the public field names, and enums take either their name ("Filled") or their number.
// Call once at start-up, before scenes load; calling again re-registers. Main thread only.
#pragma once

namespace Engine {

class ComponentRegistry;

void RegisterUIComponents(ComponentRegistry& registry);
void RegisterUIComponents();  // into ComponentRegistry::Global()

}  // namespace Engine
