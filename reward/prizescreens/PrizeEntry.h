// The prize screens' side of the redeem entry strip's prize entry: the strip learns the prize
// center's mode from the scene's PrizeCenterManager (1 without one), and a redeemed single prize
// hides the entry at once (the strip hides it itself at its next start). Main thread only.
#pragma once

class PrizeEntry {
 public:
  // Gives the entry strip the prize center's mode from now on.
  static void ConnectModeSource();
  // Hides the strip's prize entry when the scene has the strip; nothing otherwise.
  static void HidePrizeEntry();
};
