// The flying reward as the state dump shows it (for scripts), as JSON:
//   {"timer": 12.5, "flying": false,
//    "chooseFour": null | {"closable": false, "results": [{"currency": "USD", "value": 0.5}, ...],
//                          "cards": [{"faceUp": true, "interactable": false, "opened": false,
//                                     "currency": "USD" | null, "value": 0.5}, ...]}}
// timer is FlyRewardManager's count (0 without it), flying whether the flyer is on its way, and
// chooseFour the choose-four panel while it shows: its answers, and each card in place order with
// the answer it holds now. Main thread only.
#pragma once

#include <nlohmann/json.hpp>

nlohmann::json FlyRewardState();
