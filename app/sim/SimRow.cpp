/*
 * Turns rows into CSV text and back. CsvHeader, ToCsvLine and ParseCsvLine share one column order:
 * 16 fixed columns, then the offered count of every popup event, then the collected counts, so a
 * change to one needs the same change in the others. ReadCsv accepts only the exact header and
 * passes each non-empty line to ParseCsvLine, stopping at the first that fails. The two totals are
 * derived on writing and checked against the event counts on reading.
 */
#include "app/sim/SimRow.h"

#include <charconv>
#include <cstdio>
#include <istream>
#include <numeric>

namespace Sim {
namespace {

// Rounding happens on the first write only: 61.26 s is written as 61.3, which reads back and
// prints as 61.3 again.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Empty columns are kept, so "a,,b" gives three and a trailing comma adds one. The views point
// into the line, which must outlive them.
std::vector<std::string_view> SplitColumns(std::string_view line) {
  std::vector<std::string_view> columns;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    columns.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return columns;
    start = comma + 1;
  }
}

// The whole text has to be consumed: "12x", an empty column, a leading space and a number too
// large for T all fail, as does a minus sign for an unsigned T.
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// from_chars accepts "nan"; the comparison with itself rejects it, as NaN never equals itself.
bool ParseNumber(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value == value;
}

}  // namespace

// The index is also the event's place in SimRow's offered and collected arrays. The match is
// exact, including case.
std::optional<std::size_t> PopupEventIndex(std::string_view event) {
  for (std::size_t i = 0; i < PopupEvents.size(); ++i) {
    if (PopupEvents[i] == event) return i;
  }
  return std::nullopt;
}

std::uint32_t SimRow::OfferedTotal() const { return std::accumulate(offered.begin(), offered.end(), 0u); }
std::uint32_t SimRow::CollectedTotal() const { return std::accumulate(collected.begin(), collected.end(), 0u); }

std::string CsvHeader() {
  std::string header =
      "player,step,play_s,day,sitting,usd,amazon,gift,videos,cash_outs,cards_usd,cards_amazon,level,first_popup_s,"
      "offered,collected";
  // All offered columns come before all collected ones: counted from 1, offered_FreePP is column
  // 17 and collected_FreePP column 36.
  for (const auto event : PopupEvents) header += ",offered_" + std::string(event);
  for (const auto event : PopupEvents) header += ",collected_" + std::string(event);
  return header;
}

// Seconds get one decimal and balances two. A player without a popup so far gets an empty
// first_popup_s column, which differs from a popup at 0.0.
std::string ToCsvLine(const SimRow& row) {
  std::string line = std::to_string(row.player) + ',' + std::to_string(row.step) + ',' + Fixed(row.playSeconds, 1) + ',' +
                     std::to_string(row.day) + ',' + std::to_string(row.sitting) + ',' + Fixed(row.usd, 2) + ',' +
                     Fixed(row.amazon, 2) + ',' + Fixed(row.gift, 2) + ',' + std::to_string(row.videos) + ',' +
                     std::to_string(row.cashOuts) + ',' + std::to_string(row.cardsUsd) + ',' +
                     std::to_string(row.cardsAmazon) + ',' + std::to_string(row.level) + ',' +
                     (row.firstPopupSeconds ? Fixed(*row.firstPopupSeconds, 1) : std::string()) + ',' +
                     std::to_string(row.OfferedTotal()) + ',' + std::to_string(row.CollectedTotal());
  for (const auto count : row.offered) line += ',' + std::to_string(count);
  for (const auto count : row.collected) line += ',' + std::to_string(count);
  return line;
}

std::optional<SimRow> ParseCsvLine(std::string_view line, std::string& error) {
  const std::vector<std::string_view> columns = SplitColumns(line);
  // Must equal the number of names written out in CsvHeader. With 19 events a line has 16 + 2 * 19
  // = 54 columns, and checking that first makes every index below valid.
  constexpr std::size_t fixedColumns = 16;
  if (columns.size() != fixedColumns + 2 * PopupEvents.size()) {
    error = std::to_string(columns.size()) + " columns, not " + std::to_string(fixedColumns + 2 * PopupEvents.size());
    return std::nullopt;
  }
  SimRow row;
  double firstPopup = 0;
  std::uint32_t offeredTotal = 0;
  std::uint32_t collectedTotal = 0;
  // Only the first popup's time may be empty; any other empty column fails to parse.
  const bool ok = ParseWhole(columns[0], row.player) && ParseWhole(columns[1], row.step) &&
                  ParseNumber(columns[2], row.playSeconds) && ParseWhole(columns[3], row.day) &&
                  ParseWhole(columns[4], row.sitting) && ParseNumber(columns[5], row.usd) &&
                  ParseNumber(columns[6], row.amazon) && ParseNumber(columns[7], row.gift) &&
                  ParseWhole(columns[8], row.videos) && ParseWhole(columns[9], row.cashOuts) &&
                  ParseWhole(columns[10], row.cardsUsd) && ParseWhole(columns[11], row.cardsAmazon) &&
                  ParseWhole(columns[12], row.level) && (columns[13].empty() || ParseNumber(columns[13], firstPopup)) &&
                  ParseWhole(columns[14], offeredTotal) && ParseWhole(columns[15], collectedTotal);
  if (!ok) {
    error = "one of the player, time, balance, count or level columns is not a number";
    return std::nullopt;
  }
  if (!columns[13].empty()) row.firstPopupSeconds = firstPopup;
  for (std::size_t i = 0; i < PopupEvents.size(); ++i) {
    // Event 2, PassLevel, is read from the zero-based columns 16 + 2 = 18 and 16 + 19 + 2 = 37.
    if (!ParseWhole(columns[fixedColumns + i], row.offered[i]) ||
        !ParseWhole(columns[fixedColumns + PopupEvents.size() + i], row.collected[i])) {
      error = "the popup count of " + std::string(PopupEvents[i]) + " is not a whole number";
      return std::nullopt;
    }
  }
  // Catches a line whose counts are all valid numbers but do not belong together, such as one with
  // a single count altered.
  if (offeredTotal != row.OfferedTotal() || collectedTotal != row.CollectedTotal()) {
    error = "the popup totals differ from the sums of their events";
    return std::nullopt;
  }
  return row;
}

// Appends to `rows` without clearing it, so several files can be read into one vector. On failure
// the rows before the bad line stay in it.
bool ReadCsv(std::istream& in, std::vector<SimRow>& rows, std::string& error) {
  std::string line;
  // An empty stream fails here, and so does a file written with another list of popup events,
  // since their names are part of the header.
  if (!std::getline(in, line) || line != CsvHeader()) {
    error = "line 1: not the simulator's CSV header";
    return false;
  }
  // Skipped blank lines still count, so the number in an error is the line's true place in the
  // file.
  for (std::size_t number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    std::string why;
    auto row = ParseCsvLine(line, why);
    if (!row) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    rows.push_back(*row);
  }
  return true;
}

}  // namespace Sim
