// Makes every component and panel type of the reward layer known to scenes by type name
// (currencies, collect flow, facade, reusable panels, clock, tasks, cards, every screen); the prize screens also connect the entry strip to the prize center's
// mode. Call once at start.
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterRewardComponents(Engine::ComponentRegistry& registry);
void RegisterRewardComponents();
