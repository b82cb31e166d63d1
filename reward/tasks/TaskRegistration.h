// Makes the task manager known to scenes by type name ("RdmTaskManager", with the fields
// "dailyTaskCount", "taskConfigs" and "taskGroupConfigs" as TaskConfigFields reads them).
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterTaskComponents(Engine::ComponentRegistry& registry);
