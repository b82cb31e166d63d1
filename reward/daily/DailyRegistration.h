// Makes the sign-in calendars' components and panels known to scenes by type name:
// "DailyManager", "PrizeCenterDailyManager", "DailyRewardPanel", "DailySignUI",
// "PrizeCenterDailyRewardPanel" and "MyPrizeCenterDailySignUI".
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterDailyComponents(Engine::ComponentRegistry& registry);
