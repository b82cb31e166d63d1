// Makes the currency components known to scenes and templates by type name: CurrencyManager,
// RdmCurrencyBalanceUpdater, CurrencyRisingTween, CollectTweenUI, RdmCurrencyCollectTweenPanel
// and CurrencyCollectManager. Call once at start-up, before scenes load. Main thread only.
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterCurrencyComponents(Engine::ComponentRegistry& registry);
