// One line of the simulator's CSV: a simulated player's state after a minute of play or at the
// end of a sitting. Balances are the redeem module's true balances; counts are totals since the
// player's install. Writing and reading round-trip exactly (numbers with fixed decimals), so
// merged shards compare byte for byte with one run.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sim {

// The redeem module's popup occasions, in a fixed order: the CSV has a column pair for each.
inline constexpr std::array<std::string_view, 19> PopupEvents = {
    "FreePP", "FlyPP",  "PassLevel", "Combo", "BigNumber", "BallPP", "LevelPP",  "FlyPP1", "FlyPP2", "LevelUpPP",
    "BonusTimePP", "FreeAm", "FlyAm", "BallAm", "iPhoneRv", "LevelAM", "GiftRv", "FlyAM1", "FlyAM2"};

std::optional<std::size_t> PopupEventIndex(std::string_view event);

struct SimRow {
  std::uint32_t player = 0;
  std::uint32_t step = 0;
  double playSeconds = 0;  // game time played since install
  int day = 1;             // the day of play, 1 = the install's day
  int sitting = 1;         // the sitting of that day
  double usd = 0;
  double amazon = 0;
  double gift = 0;
  std::uint32_t videos = 0;    // rewarded videos watched to the end
  std::uint32_t cashOuts = 0;  // submissions the module accepted
  std::uint32_t cardsUsd = 0;  // USD cards whose price and conditions are met now (cashed-out ones too)
  std::uint32_t cardsAmazon = 0;
  std::int32_t level = 0;  // the player's level as the redeem module counts it (cards' "cp_level")
  std::optional<double> firstPopupSeconds;  // play time of the first popup offered
  std::array<std::uint32_t, PopupEvents.size()> offered{};
  std::array<std::uint32_t, PopupEvents.size()> collected{};

  std::uint32_t OfferedTotal() const;
  std::uint32_t CollectedTotal() const;
};

std::string CsvHeader();
std::string ToCsvLine(const SimRow& row);
// The row of a line, or an error naming the first bad column.
std::optional<SimRow> ParseCsvLine(std::string_view line, std::string& error);

// Every row of a CSV stream (its header checked); false with "line N: why" on the first bad line.
bool ReadCsv(std::istream& in, std::vector<SimRow>& rows, std::string& error);

}  // namespace Sim
