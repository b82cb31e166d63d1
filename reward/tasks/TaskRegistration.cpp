/*
 * Describes RdmTaskManager to the component registry, with one field bound directly and two lists
 * that pass through TaskConfigFields.
 */
#include "reward/tasks/TaskRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "reward/tasks/RdmTaskManager.h"
#include "reward/tasks/TaskConfigFields.h"

void RegisterTaskComponents(Engine::ComponentRegistry& registry) {
  registry.Register<RdmTaskManager>("RdmTaskManager")
      .Field("dailyTaskCount", &RdmTaskManager::dailyTaskCount)
      .Setter("taskConfigs",
              [](RdmTaskManager& manager, const nlohmann::json& value, Engine::FieldContext&) {
                // The list is read completely before it is assigned, so a FieldError leaves the
                // manager's previous list in place.
                manager.taskConfigs = TaskConfigFields::ReadTaskConfigs(value);
              })
      .Setter("taskGroupConfigs", [](RdmTaskManager& manager, const nlohmann::json& value, Engine::FieldContext&) {
        manager.taskGroupConfigs = TaskConfigFields::ReadTaskGroupConfigs(value);
      });
}
