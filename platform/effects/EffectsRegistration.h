// Registers the effect components (ParticleBurst, LineRenderer, Animator) with the component
// registry. Animator clips in JSON: [{"name", "length", "loop", "tracks": [{"path",
// "property" (an AnimatedProperty name), "step", "keys": [[time, value], ...]}]}]; a bad clip is
// a field error naming what is wrong. Call once at start-up. Main thread only.
#pragma once

namespace Engine {

class ComponentRegistry;

void RegisterEffectComponents(ComponentRegistry& registry);
void RegisterEffectComponents();

}  // namespace Engine
