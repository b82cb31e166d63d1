// What QA scripts and the state dump read of the prize screens (a "prize" member): the prize
// center's mode, the prize center on show with its progress, the lucky draw on show (running or
// not, the item the highlight is on, the start button, each item's offer), the collect prize
// panel on show, the gift detail's conditions and whether the single prize is redeemed. Members
// of screens not on show are null. Main thread only; empty before the game scene.
#pragma once

#include <nlohmann/json.hpp>

// {"mode": 1, "singlePrizeRedeemed": false,
//  "center": {"panel": "PrizeCenter2Panel", "progress": "6/30", "redeem": "REDEEM", "redeemInteractable": false},
//  "luckyDraw": {"panel": "PrizeLuckyDrawPanel", "drawing": false, "selectedItem": 0,
//                "startInteractable": true, "items": ["Smartphone", ...] or [{"currency": "GIFT", "offer": 3}, ...]},
//  "collect": {"prize": "Smartphone", "pieces": 1 or null, "progress": "1/30"},
//  "giftDetail": {"conditions": [{"text": "Active 1 days", "progress": "1/1", "achieved": true}],
//                 "redeem": "REDEEM", "redeemInteractable": false}}
nlohmann::json PrizeScreensState();
