// The simulator's data: profiles refuse what would silently change a run, rows round-trip
// through the CSV exactly, and the summary's percentiles and per-player figures are right.
#include "app/sim/PlayerProfile.h"
#include "app/sim/SimChart.h"
#include "app/sim/SimRow.h"
#include "app/sim/SimSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Base text for With and the unknown-field case. Its own values have to stay within the limits, or
// a refusal could name another field than the one a case spoiled.
const char* const GoodProfile =
    R"({"name": "t", "tapsPerSecond": 2, "minutesPerSitting": 5, "sittingsPerDay": 2, "days": 7,
        "watchVideo": 0.5, "doubleUp": 0.3, "close": 0.1, "cashOut": true})";

// Swaps one field's value in GoodProfile by cutting the text from just after the field's colon to
// the next comma or closing brace. With("days", "2.5") turns "days": 7, into "days": 2.5, and
// leaves the rest alone. The value is pasted as raw JSON, so a text needs its own quotes. The
// field must exist in GoodProfile: for an unknown one the searches end at npos and the last substr
// throws. An old value containing a comma or brace would be cut short.
std::string With(const std::string& field, const std::string& value) {
  std::string text = GoodProfile;
  const std::size_t at = text.find("\"" + field + "\"");
  const std::size_t colon = text.find(':', at);
  const std::size_t end = text.find_first_of(",}", colon);
  return text.substr(0, colon + 1) + " " + value + text.substr(end);
}

TEST(SimProfile, TheShippedProfilesLoad) {
  for (const char* name : {"casual", "regular", "grinder"}) {
    const auto loaded = Sim::LoadPlayerProfile(std::filesystem::path(NOTESWIPE_SIM_PROFILES) / (std::string(name) + ".json"));
    // The message after << is evaluated only when the assertion fails, so std::get<std::string> is
    // not reached while the variant holds a profile, where it would throw.
    ASSERT_TRUE(std::holds_alternative<Sim::PlayerProfile>(loaded)) << std::get<std::string>(loaded);
    EXPECT_EQ(std::get<Sim::PlayerProfile>(loaded).name, name);
  }
}

TEST(SimProfile, BadFieldsAreNamed) {
  // Each text is paired with a part of the message it must give. The twelve-hour case needs two
  // changes: 240 minutes in the base's two sittings is 8 hours and fits, while four sittings make
  // 16 hours. The 19 characters replaced there are exactly "sittingsPerDay": 2. The unknown field
  // is inserted at index 1, right after the opening brace.
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {With("tapsPerSecond", "0"), "\"tapsPerSecond\" must be from 0.1 to 5, not 0"},
      {With("days", "2.5"), "\"days\" must be a whole number"},
      {With("watchVideo", "\"often\""), "\"watchVideo\" must be a number"},
      {With("close", "1.5"), "\"close\" must be from 0 to 1"},
      {With("cashOut", "1"), "\"cashOut\" must be true or false"},
      {With("name", "\"\""), "\"name\" must be a non-empty text"},
      {With("minutesPerSitting", "240").replace(With("minutesPerSitting", "240").find("\"sittingsPerDay\": 2"), 19,
                                               "\"sittingsPerDay\": 4"),
       "must fit in the twelve hours"},
      {R"({"name": "t"})", "\"tapsPerSecond\" is missing"},
      {std::string(GoodProfile).replace(1, 0, R"("tapsPerMinute": 3, )"), "unknown field \"tapsPerMinute\""},
      {"[1, 2]", "not a JSON object"},
  };
  for (const auto& c : cases) {
    const auto parsed = Sim::ParsePlayerProfile(c.text, "p.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_NE(std::get<std::string>(parsed).find(c.expected), std::string::npos) << std::get<std::string>(parsed);
    // With start position 0, rfind can match only at the very beginning, so this asks that the
    // message starts with the file name given to the parser.
    EXPECT_EQ(std::get<std::string>(parsed).rfind("p.json: ", 0), 0u);
  }
}

// Builds a row from the figures the tests vary. The amazon balance is set to half the USD one so
// that the two columns differ, and the remaining fields keep their defaults, firstPopupSeconds
// among them, which stays unset.
Sim::SimRow Row(std::uint32_t player, std::uint32_t step, double seconds, int day, double usd) {
  Sim::SimRow row;
  row.player = player;
  row.step = step;
  row.playSeconds = seconds;
  row.day = day;
  row.usd = usd;
  row.amazon = usd / 2;
  return row;
}

TEST(SimRows, RoundTripThroughTheCsv) {
  Sim::SimRow row = Row(7, 3, 180.25, 2, 12.345);
  row.gift = 0.5;
  row.videos = 4;
  row.cashOuts = 1;
  row.cardsUsd = 2;
  row.firstPopupSeconds = 1.5;
  row.offered[*Sim::PopupEventIndex("LevelPP")] = 3;
  row.collected[*Sim::PopupEventIndex("LevelPP")] = 2;
  std::stringstream csv;
  csv << Sim::CsvHeader() << '\n' << Sim::ToCsvLine(row) << '\n' << Sim::ToCsvLine(Row(8, 0, 60, 1, 0)) << '\n';
  std::vector<Sim::SimRow> rows;
  std::string error;
  ASSERT_TRUE(Sim::ReadCsv(csv, rows, error)) << error;
  ASSERT_EQ(rows.size(), 2u);
  // Compared as text and not as numbers, because fixed decimals may round a value such as 6.1725,
  // half of 12.345, on the first write. What must hold is that a second write changes nothing.
  EXPECT_EQ(Sim::ToCsvLine(rows[0]), Sim::ToCsvLine(row)) << "fixed decimals: written text reads back to itself";
  EXPECT_EQ(rows[0].OfferedTotal(), 3u);
  // The second row never set the value, so it must come back as absent and not as 0 seconds.
  EXPECT_FALSE(rows[1].firstPopupSeconds.has_value());
}

TEST(SimRows, BadLinesAreRefusedWithTheirNumber) {
  const std::string good = Sim::ToCsvLine(Row(1, 0, 60, 1, 1));
  std::string badTotal = good;
  // The pattern is an empty field followed by two zeros; adding 2 steps over both commas onto the
  // first zero. A change in the column order or in the defaults of Row would move this target.
  badTotal.replace(badTotal.find(",,0,0,") + 2, 1, "5");  // offered total 5, events sum 0
  for (const std::string& line : {std::string("1,2,3"), good.substr(0, good.size() - 1) + "x", badTotal}) {
    std::stringstream csv;
    csv << Sim::CsvHeader() << '\n' << good << '\n' << line << '\n';
    std::vector<Sim::SimRow> rows;
    std::string error;
    EXPECT_FALSE(Sim::ReadCsv(csv, rows, error)) << line;
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
  }
  std::stringstream noHeader("1,2\n");
  std::vector<Sim::SimRow> rows;
  std::string error;
  EXPECT_FALSE(Sim::ReadCsv(noHeader, rows, error));
}

// The rank is p * (n - 1) in the sorted values, and a fraction is interpolated. {4, 1, 3, 2} at
// 0.5 gives rank 1.5, halfway between 2 and 3, so 2.5; {0, 10} at 0.9 gives rank 0.9, so 9. The
// input need not be sorted, and an empty one has no percentile.
TEST(SimSummary, PercentilesInterpolateBetweenRanks) {
  EXPECT_FALSE(Sim::Percentile({}, 0.5).has_value());
  EXPECT_DOUBLE_EQ(*Sim::Percentile({5}, 0.9), 5);
  EXPECT_DOUBLE_EQ(*Sim::Percentile({4, 1, 3, 2}, 0.5), 2.5);
  EXPECT_DOUBLE_EQ(*Sim::Percentile({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 0.1), 10);
  EXPECT_DOUBLE_EQ(*Sim::Percentile({0, 10}, 0.9), 9);
}

TEST(SimSummary, FiguresComeFromEachPlayersRows) {
  std::vector<Sim::SimRow> rows;
  // Player 0 plays an hour and a half over day 1; player 1 only five minutes. Shuffled order.
  for (std::uint32_t step = 0; step < 90; ++step) rows.push_back(Row(0, step, 60.0 * (step + 1), 1, 0.1 * (step + 1)));
  for (std::uint32_t step = 0; step < 5; ++step) rows.push_back(Row(1, step, 60.0 * (step + 1), 1, 1.0));
  // Puts a row of each player among the other's, so the summary cannot rely on players being
  // contiguous. Index 89 stays player 0's last row and index 10 one of player 0's, which the lines
  // below count on.
  std::swap(rows[3], rows[92]);
  rows[89].firstPopupSeconds = 2;  // player 0's last row carries it
  rows[10].cardsUsd = 1;           // player 0, day 1
  rows[89].videos = 12;
  rows[89].cashOuts = 3;
  const auto figures = Sim::Summarise(rows);
  // Looks a figure up by its exact name. ADD_FAILURE is used because an ASSERT returns void and
  // cannot stand in a lambda that returns a value; the default Figure lets the test go on.
  const auto find = [&figures](const std::string& name) {
    for (const auto& figure : figures) {
      if (figure.name == name) return figure;
    }
    ADD_FAILURE() << name;
    return Sim::Figure{};
  };
  EXPECT_EQ(find("time to the first popup (s of play)").players, 1u);
  const auto tenMinutes = find("USD after 10 minutes of play");
  EXPECT_EQ(tenMinutes.players, 1u) << "player 1 never played ten minutes";
  // Player 0 gains 0.1 USD a minute: the row at 600 seconds holds 1.0 and the one at 3600 seconds
  // holds 6.0.
  EXPECT_NEAR(tenMinutes.median, 1.0, 1e-9);
  EXPECT_NEAR(find("USD after 1 hour of play").median, 6.0, 1e-9);
  // A figure that no player reached is still listed, with 0 players, and the table below prints it
  // too.
  EXPECT_EQ(find("USD at the end of day 7").players, 0u);
  EXPECT_DOUBLE_EQ(find("day of the first reachable USD card").median, 1);
  // 12 videos over 3 cash-outs; player 1 has no cash-outs and does not pull the median down.
  EXPECT_DOUBLE_EQ(find("videos per cash-out").median, 4);
  const std::string table = Sim::FormatSummary("title", 2, figures);
  EXPECT_NE(table.find("title (2 players)"), std::string::npos);
  EXPECT_NE(table.find("USD at the end of day 7"), std::string::npos);
}

TEST(SimChart, DrawsTheSameFileTwice) {
  std::vector<Sim::SimRow> rows;
  for (std::uint32_t player = 0; player < 5; ++player) {
    for (std::uint32_t step = 0; step < 30; ++step) rows.push_back(Row(player, step, 60.0 * (step + 1), 1, player + 0.2 * step));
  }
  // The process id keeps test runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("sim-chart-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string error;
  ASSERT_TRUE(Sim::WriteBalanceChart(rows, "chart", folder / "a.png", error)) << error;
  ASSERT_TRUE(Sim::WriteBalanceChart(rows, "chart", folder / "b.png", error)) << error;
  // A size floor, so that two equal but nearly empty files do not pass the comparison below.
  EXPECT_GT(std::filesystem::file_size(folder / "a.png"), 5000u);
  std::ifstream a(folder / "a.png", std::ios::binary), b(folder / "b.png", std::ios::binary);
  EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b)));
  EXPECT_FALSE(Sim::WriteBalanceChart({}, "chart", folder / "c.png", error));
  EXPECT_FALSE(Sim::WriteBalanceChart(rows, "chart", folder / "no-such-folder" / "d.png", error));
  std::filesystem::remove_all(folder);
}

}  // namespace
