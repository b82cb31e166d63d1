// What QA scripts and the state dump read of the reward layer: the display balance of each
// currency, the coins in flight and the reward popup on show ("reward" member), and the shown
// per-currency panel of a class (a script's "Class:Path" target). Main thread only; answers are
// empty before the game scene.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace Engine {
class GameObject;
}

// {"display": {"USD": 1.5, "Amazon": 0, "GIFT": 0}, "flyingCoins": 20,
//  "popup": {"currency": "USD", "value": 1.3, "pickCondition": 1} or null}
nlohmann::json RewardState();
// The root object of the showing per-currency panel of that class name, or null.
Engine::GameObject* FindShownRewardPanel(std::string_view className);
