/*
 * Reduces each player's rows to one value per figure, then takes percentiles over the players.
 * Summarise groups the rows once with ByPlayer and gives Collect a function for each figure, which
 * reads a player's rows in step order and returns nothing if the figure doesn't exist for that
 * player. Such players are left out rather than counted as 0, so n can differ between figures. The
 * groups point into the caller's rows, which must stay in place until the figures are done.
 * FormatSummary only lays out the result.
 */
#include "app/sim/SimSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace Sim {
namespace {

using PlayerRows = std::map<std::uint32_t, std::vector<const SimRow*>>;

// The sort by step lets the code below treat the first match as the earliest and back() as the
// latest state, whatever the input order. A player is entered only along with a row, so no list is
// empty.
PlayerRows ByPlayer(const std::vector<SimRow>& rows) {
  PlayerRows players;
  for (const SimRow& row : rows) players[row.player].push_back(&row);
  for (auto& [player, list] : players) {
    std::sort(list.begin(), list.end(), [](const SimRow* a, const SimRow* b) { return a->step < b->step; });
  }
  return players;
}

// The first row at or after `seconds` of play.
const SimRow* AtPlayTime(const std::vector<const SimRow*>& rows, double seconds) {
  for (const SimRow* row : rows) {
    // Half a second of tolerance: a row at 599.6 s counts as 10 minutes, one at 599.4 s does not.
    // A player who stopped earlier has no such row and gives null.
    if (row->playSeconds + 0.5 >= seconds) return row;
  }
  return nullptr;
}

// Null if the player has no row on that day; an earlier day's row does not stand in for it.
const SimRow* LastOfDay(const std::vector<const SimRow*>& rows, int day) {
  const SimRow* last = nullptr;
  for (const SimRow* row : rows) {
    if (row->day == day) last = row;
  }
  return last;
}

// `cards` selects the USD or the Amazon count. The first row above 0 decides, even if the count
// drops back later.
std::optional<double> FirstDay(const std::vector<const SimRow*>& rows, std::uint32_t SimRow::*cards) {
  for (const SimRow* row : rows) {
    if (row->*cards > 0) return row->day;
  }
  return std::nullopt;
}

Figure Collect(std::string name, const PlayerRows& players,
               const std::function<std::optional<double>(const std::vector<const SimRow*>&)>& value) {
  std::vector<double> values;
  for (const auto& [player, rows] : players) {
    // Tests whether a value exists, not whether it is nonzero: a balance of 0 counts as a player.
    if (const auto v = value(rows)) values.push_back(*v);
  }
  // With no values the percentiles keep their default 0, and FormatSummary tells this from a real
  // 0 by the player count.
  Figure figure{std::move(name), values.size()};
  if (!values.empty()) {
    figure.p10 = *Percentile(values, 0.1);
    figure.median = *Percentile(values, 0.5);
    figure.p90 = *Percentile(values, 0.9);
  }
  return figure;
}

}  // namespace

// Takes the values by copy because it sorts them; the caller's order is untouched. `share` must
// lie between 0 and 1.
std::optional<double> Percentile(std::vector<double> values, double share) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  // For 10, 20, 30, 40 and share 0.1 the rank is 0.3, so the result is 10 + (20 - 10) * 0.3 = 13.
  const double rank = share * static_cast<double>(values.size() - 1);
  const auto low = static_cast<std::size_t>(std::floor(rank));
  // At the top rank there is no next value, so high stays on the last one; a single value is its
  // own percentile for any share.
  const std::size_t high = std::min(low + 1, values.size() - 1);
  return values[low] + (values[high] - values[low]) * (rank - static_cast<double>(low));
}

std::vector<Figure> Summarise(const std::vector<SimRow>& rows) {
  const PlayerRows players = ByPlayer(rows);
  std::vector<Figure> figures;
  figures.push_back(Collect("time to the first popup (s of play)", players, [](const auto& list) {
    // Read from the last row, so a first popup at any point of the run is found.
    return list.back()->firstPopupSeconds;
  }));
  const std::pair<const char*, double> moments[] = {{"10 minutes", 600}, {"1 hour", 3600}};
  for (const auto& [label, seconds] : moments) {
    // A C++17 lambda cannot capture a structured binding, so the seconds are copied into a plain
    // variable.
    const double at = seconds;
    figures.push_back(Collect(std::string("USD after ") + label + " of play", players, [at](const auto& list) {
      const SimRow* row = AtPlayTime(list, at);
      return row ? std::optional<double>(row->usd) : std::nullopt;
    }));
    figures.push_back(Collect(std::string("Amazon after ") + label + " of play", players, [at](const auto& list) {
      const SimRow* row = AtPlayTime(list, at);
      return row ? std::optional<double>(row->amazon) : std::nullopt;
    }));
  }
  figures.push_back(Collect("USD at the end of day 7", players, [](const auto& list) {
    // A player with no play on day 7 is left out, even with rows on later days.
    const SimRow* row = LastOfDay(list, 7);
    return row ? std::optional<double>(row->usd) : std::nullopt;
  }));
  figures.push_back(Collect("Amazon at the end of day 7", players, [](const auto& list) {
    const SimRow* row = LastOfDay(list, 7);
    return row ? std::optional<double>(row->amazon) : std::nullopt;
  }));
  figures.push_back(Collect("level at the end of day 7", players, [](const auto& list) {
    const SimRow* row = LastOfDay(list, 7);
    return row ? std::optional<double>(row->level) : std::nullopt;
  }));
  figures.push_back(Collect("day of the first reachable USD card", players,
                            [](const auto& list) { return FirstDay(list, &SimRow::cardsUsd); }));
  figures.push_back(Collect("day of the first reachable Amazon card", players,
                            [](const auto& list) { return FirstDay(list, &SimRow::cardsAmazon); }));
  figures.push_back(Collect("videos per cash-out", players, [](const auto& list) -> std::optional<double> {
    const SimRow* last = list.back();
    // Without a cash-out there is no ratio, so the player is left out. Otherwise the last row's
    // totals are divided: 12 videos and 3 cash-outs give 4.
    if (last->cashOuts == 0) return std::nullopt;
    return static_cast<double>(last->videos) / last->cashOuts;
  }));
  figures.push_back(Collect("popups offered per hour of play", players, [](const auto& list) -> std::optional<double> {
    const SimRow* last = list.back();
    if (last->playSeconds <= 0) return std::nullopt;
    // 45 popups in 5400 s give 30 per hour; 3600.0 also moves the whole calculation to floating
    // point.
    return last->OfferedTotal() * 3600.0 / last->playSeconds;
  }));
  return figures;
}

// `players` appears only in the title, while each figure's line shows its own count.
std::string FormatSummary(const std::string& title, std::size_t players, const std::vector<Figure>& figures) {
  std::string text = title + " (" + std::to_string(players) + (players == 1 ? " player)\n" : " players)\n");
  // A full line takes 79 characters while names stay within 40 and numbers within their widths;
  // snprintf cuts off anything beyond the buffer.
  char line[160];
  std::snprintf(line, sizeof line, "%-40s %7s %9s %9s %9s\n", "figure", "n", "p10", "median", "p90");
  text += line;
  for (const Figure& figure : figures) {
    // Dashes mark a figure no player reached, so it can't be mistaken for percentiles of 0.00.
    if (figure.players == 0) {
      std::snprintf(line, sizeof line, "%-40s %7zu %9s %9s %9s\n", figure.name.c_str(), figure.players, "-", "-", "-");
    } else {
      std::snprintf(line, sizeof line, "%-40s %7zu %9.2f %9.2f %9.2f\n", figure.name.c_str(), figure.players, figure.p10,
                    figure.median, figure.p90);
    }
    text += line;
  }
  return text;
}

}  // namespace Sim
