// Registers the example panel's component type ("RedeemCashNotEnoughPanel") with the component
// registry so its template can carry it. Call at start-up after Nubo::RegisterPanelComponents.
#pragma once

void RegisterExamplePanelTypes();
