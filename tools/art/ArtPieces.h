// The generators of the game's pictures, one family per source file. Each returns the finished
// picture, or nothing with error set (only text drawing can fail: a missing font). Pure
// functions of their arguments: the same call gives the same pixels.
#pragma once

#include <optional>
#include <string>

#include "tools/art/Canvas.h"

namespace Tools::Art {

using Picture = std::optional<Canvas>;

// Stage backgrounds 1 to 3.
Picture MakeBackground(int stage, std::string& error);
// Bank-note skins: "1" to "7", "Gold", "Cow", "Star".
Picture MakeBankNote(const std::string& skin, std::string& error);
// Note bands 1 to 9.
Picture MakeNoteBand(int band, std::string& error);
// Wave effects per skin name, and "PP".
Picture MakeWaveEffect(const std::string& skin, std::string& error);
// Currency art: currency is "USD", "Amazon" or "GIFT"; coin or icon.
Picture MakeCurrencyCoin(const std::string& currency, std::string& error);
Picture MakeCurrencyIcon(const std::string& currency, std::string& error);
// Interface pieces.
Picture MakeButton(unsigned rgb, std::string& error);
Picture MakePanel(bool dark, std::string& error);
Picture MakeLightRay(std::string& error);
Picture MakeLoadingLogo(std::string& error);
Picture MakeLoadingBarFrame(std::string& error);
Picture MakeLoadingBarFill(std::string& error);
Picture MakeSpinner(std::string& error);
Picture MakePropX10(std::string& error);
Picture MakePropAuto(std::string& error);
Picture MakeArrow(std::string& error);
Picture MakeSparkle(std::string& error);
Picture MakeGiftBox(std::string& error);
Picture MakeCountDownRing(std::string& error);
Picture MakeClose(std::string& error);
Picture MakeCheck(std::string& error);
// The reward popup, per currency ("USD", "Amazon", "GIFT"): the gift bag, the popup body and its
// title ribbon; and the play mark of the video buttons.
Picture MakeGiftBag(const std::string& currency, std::string& error);
Picture MakeGiftBagBack(const std::string& currency, std::string& error);
Picture MakeGiftBagTitle(const std::string& currency, std::string& error);
Picture MakeVideoIcon(std::string& error);

// Colours of the skins, shared by notes and their wave effects.
struct SkinColours {
  Rgba primary;
  Rgba dark;
  Rgba paper;
  Rgba accent;
};
SkinColours ColoursOfSkin(const std::string& skin);

}  // namespace Tools::Art
