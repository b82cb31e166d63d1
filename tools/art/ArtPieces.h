// The generators of the game's pictures, one family per source file. Each returns the finished
// picture, or nothing with error set (only text drawing can fail: a missing font). Pure
// functions of their arguments: the same call gives the same pixels.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
// The game money's coin (HUD balance and level-up price).
Picture MakeMoneyCoin(std::string& error);
// The reward popup, per currency ("USD", "Amazon", "GIFT"): the gift bag, the popup body and its
// title ribbon; and the play mark of the video buttons.
Picture MakeGiftBag(const std::string& currency, std::string& error);
Picture MakeGiftBagBack(const std::string& currency, std::string& error);
Picture MakeGiftBagTitle(const std::string& currency, std::string& error);
Picture MakeVideoIcon(std::string& error);
// The wallet screens per currency ("USD", "Amazon"): the wallet's body, a card, the card detail
// screen's body and the order bar's fill (part "Back" for its back); the entry strip's tiles
// ("USD", "Amazon", "Prize", "Task") and task icon; a card detail row, its bar back or fill, the
// order plate and the rules button.
Picture MakeWalletBack(const std::string& currency, std::string& error);
Picture MakeRedeemCard(const std::string& currency, std::string& error);
Picture MakeCardDetailBack(const std::string& currency, std::string& error);
Picture MakeOrderBar(const std::string& part, std::string& error);
Picture MakeEntryTile(const std::string& kind, std::string& error);
Picture MakeEntryTaskIcon(std::string& error);
Picture MakeCardTaskRow(std::string& error);
Picture MakeCardRowBar(bool fill, std::string& error);
Picture MakeOrderPlate(std::string& error);
Picture MakeRulesIcon(std::string& error);
// The flying reward and its choose-four cards: the flyer's glow, wings and coin; the panel's body
// and title ribbon; a card's face-down and face-up sides, the lock on the face-down side and the
// badge behind the countdown.
Picture MakeFlyGlow(std::string& error);
Picture MakeFlyWing(bool left, std::string& error);
Picture MakeFlyCoin(std::string& error);
Picture MakeChooseFourBack(std::string& error);
Picture MakeChooseFourRibbon(std::string& error);
Picture MakeChooseFourCardBack(std::string& error);
Picture MakeChooseFourCardFront(std::string& error);
Picture MakeChooseFourCardLock(std::string& error);
Picture MakeChooseFourCountBadge(std::string& error);
// The submission screens, per look ("USD", "Amazon", "GIFT"): a body of the given size whose
// header band is `band` pixels tall, the input field, the area behind the account form's fields,
// the wide button, the close button and the round badge with the look's picture.
Picture MakeSubmitBack(const std::string& look, int width, int height, float band, std::string& error);
Picture MakeSubmitField(const std::string& look, std::string& error);
Picture MakeSubmitFieldsBack(const std::string& look, std::string& error);
Picture MakeSubmitButton(const std::string& look, std::string& error);
Picture MakeSubmitClose(const std::string& look, std::string& error);
Picture MakeSubmitBadge(const std::string& look, std::string& error);
// The task center: its body, title ribbon, tab, row card, progress bar back and fill, the task
// icon per task type name ("WatchVideo", "ActiveDay", "Cash", "PassLevel", "ContinueLogin") and
// the long-term rows' cup.
Picture MakeTaskCenterBack(std::string& error);
Picture MakeTaskCenterTitle(std::string& error);
Picture MakeTaskTab(std::string& error);
Picture MakeTaskRow(std::string& error);
Picture MakeTaskProgressBack(std::string& error);
Picture MakeTaskProgressFill(std::string& error);
Picture MakeTaskIcon(const std::string& type, std::string& error);
Picture MakeLongTaskIcon(std::string& error);
// The redeemed list: its body per currency ("USD", "Amazon") and its row strip.
Picture MakeRedeemedListBack(const std::string& currency, std::string& error);
Picture MakeRedeemedListRow(std::string& error);
// The prize screens' pieces by name, with what each shows, written to
// "Textures/PrizeCenter/<name>.png"; an unknown name is an error.
std::vector<std::pair<std::string, std::string>> PrizeScreenPieces();
Picture MakePrizeScreenPiece(const std::string& name, std::string& error);
// The prizes of the prize center by name ("Headphones", "Phone", ...) and, with "Puzzle" after
// the name, each prize's puzzle piece, written to "Textures/Prize/<name>.png"; an unknown name is
// an error.
std::vector<std::pair<std::string, std::string>> PrizeArtPieces();
Picture MakePrizeArtPiece(const std::string& name, std::string& error);
// The two sign-in calendars' pieces by name, written to "Textures/Daily/<name>.png"; an unknown
// name is an error.
std::vector<std::pair<std::string, std::string>> DailyArtPieces();
Picture MakeDailyArtPiece(const std::string& name, std::string& error);

// Colours of the skins, shared by notes and their wave effects.
struct SkinColours {
  Rgba primary;
  Rgba dark;
  Rgba paper;
  Rgba accent;
};
SkinColours ColoursOfSkin(const std::string& skin);

}  // namespace Tools::Art
