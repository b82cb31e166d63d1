/*
 * Checks the mapping between C++ records and JSON text in both directions. The sample structs are
 * registered by a macro that lists their members; ToJsonText writes a record and FromJsonText
 * gives a result that tests true with a value, or false with an error text. The later tests feed
 * wrong, deeply nested, badly encoded and randomly edited texts, which have to end in that same
 * result.
 */
#include "platform/json/JsonMapper.h"

#include <gtest/gtest.h>

namespace Sample {

struct Task {
  int type = 0;
  std::int64_t count = 0;
  std::string name = "unnamed";
};
// The order of the members here is the order in which they are written; the compact-text test
// depends on it.
NOTESWIPE_JSON_RECORD(Task, type, count, name)

enum class Kind { Cash = 0, Gift = 3 };

// Several defaults are not zero (1, Gift, 7, 0.5), so a member that kept its default can be told
// from one that was zero-filled. Changing them changes the expected texts below.
struct Record {
  std::int32_t level = 1;
  Kind kind = Kind::Gift;
  std::uint8_t small = 7;
  float cash = 0.5f;
  bool done = false;
  std::string email;
  std::vector<Task> tasks;
  std::map<std::string, int> counters;
  Task current;
};
NOTESWIPE_JSON_RECORD(Record, level, kind, small, cash, done, email, tasks, counters, current)

struct Address {
  std::optional<std::string> name;
  std::optional<std::string> city;
  std::optional<std::int32_t> floor;
};
NOTESWIPE_JSON_RECORD(Address, name, city, floor)

}  // namespace Sample

namespace Engine::Json {
namespace {

TEST(JsonMapper, RecordsRoundTrip) {
  Sample::Record record;
  record.level = -3;
  record.small = 255;
  record.cash = 12.25f;
  record.done = true;
  record.email = "a@b.c \"quoted\" 汉字";
  // 1 << 40 does not fit in 32 bits, so the count would come back changed if it passed through an
  // int.
  record.tasks = {{1, 5, "watch"}, {2, 1ll << 40, "days"}};
  record.counters = {{"x", 1}, {"y", 2}};
  record.current = {3, 4, "pass"};
  const std::string text = ToJsonText(record);
  const auto back = FromJsonText<Sample::Record>(text);
  ASSERT_TRUE(back) << back.error;
  // Comparing the texts covers all the mapped members at once, without an equality operator on
  // Record.
  EXPECT_EQ(ToJsonText(*back.value), text);
  EXPECT_EQ(back.value->tasks[1].count, 1ll << 40);
  EXPECT_EQ(back.value->email, record.email);
  // The second argument is the indent width; 12.25 has an exact float value, so its text is
  // certain.
  EXPECT_NE(ToJsonText(record, 2).find("\n  \"cash\": 12.25"), std::string::npos);
}

TEST(JsonMapper, WritesMembersInDeclarationOrderCompactly) {
  Sample::Record record;
  record.cash = 0.1f;
  record.tasks = {{1, 2, "a"}};
  // The enum is written as its number, 3 for Gift, and 0.1f as 0.1, not with the extra digits it
  // would show once widened to double. Reading 0.1 back gives the identical float, hence the exact
  // comparison below.
  EXPECT_EQ(ToJsonText(record),
            R"({"level":1,"kind":3,"small":7,"cash":0.1,"done":false,"email":"","tasks":[{"type":1,"count":2,)"
            R"("name":"a"}],"counters":{},"current":{"type":0,"count":0,"name":"unnamed"}})");
  const auto back = FromJsonText<Sample::Record>(R"({"kind": 0, "cash": 0.1})");
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back.value->kind, Sample::Kind::Cash);
  EXPECT_EQ(back.value->cash, 0.1f);
  // Lists of records map the same way.
  const std::vector<Sample::Task> tasks = {{1, 1, "x"}, {2, 2, "y"}};
  const auto list = FromJsonText<std::vector<Sample::Task>>(ToJsonText(tasks));
  ASSERT_TRUE(list) << list.error;
  EXPECT_EQ(list.value->at(1).name, "y");
}

TEST(JsonMapper, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // The defaults hold at each depth: the task gives only its type, so its name stays "unnamed".
  // The array under the unknown member "later" is skipped whole.
  const auto read = FromJsonText<Sample::Record>(R"({"level": 9, "tasks": [{"type": 2}], "later": [1, 2]})");
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.value->level, 9);
  EXPECT_EQ(read.value->small, 7);
  EXPECT_EQ(read.value->cash, 0.5f);
  ASSERT_EQ(read.value->tasks.size(), 1u);
  EXPECT_EQ(read.value->tasks[0].type, 2);
  EXPECT_EQ(read.value->tasks[0].name, "unnamed");
  EXPECT_EQ(read.value->current.name, "unnamed");
}

TEST(JsonMapper, BadInputGivesAnErrorNamingTheMember) {
  struct Case {
    const char* text;
    const char* error;  // a part of the expected error text
  };
  // The numbers sit one past the limits: 2147483648 and -2147483649 for int32, 256 and -1 for
  // uint8. Nested errors carry a path, with an index for lists (tasks[2].count) and the key for
  // maps (counters.a). Null is refused for a plain member, unlike for an optional one.
  const Case cases[] = {
      {"", "not JSON"},
      {"{\"level\": 1", "not JSON"},
      {"[1, 2]", "expected an object, got an array"},
      {"null", "expected an object, got null"},
      {R"({"level": "9"})", "level: expected an integer, got a text"},
      {R"({"level": 2147483648})", "level: 2147483648 is out of range"},
      {R"({"level": -2147483649})", "level: -2147483649 is out of range"},
      {R"({"small": 256})", "small: 256 is out of range"},
      {R"({"small": -1})", "small: -1 is out of range"},
      {R"({"kind": "Gift"})", "kind: expected an integer, got a text"},
      {R"({"level": 1.5})", "level: expected an integer, got a number"},
      {R"({"cash": null})", "cash: expected a number, got null"},
      {R"({"done": 1})", "done: expected a boolean, got an integer"},
      {R"({"tasks": [{}, {}, {"count": "x"}]})", "tasks[2].count: expected an integer, got a text"},
      {R"({"tasks": {}})", "tasks: expected an array, got an object"},
      {R"({"counters": {"a": true}})", "counters.a: expected an integer, got a boolean"},
      {R"({"current": {"name": 5}})", "current.name: expected a text, got an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = FromJsonText<Sample::Record>(c.text);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
}

TEST(JsonMapper, AbsentOptionalsAreNullAndNullReadsBackAsAbsent) {
  Sample::Address address;
  EXPECT_EQ(ToJsonText(address), R"({"name":null,"city":null,"floor":null})");
  address.name = "";
  address.floor = 3;
  EXPECT_EQ(ToJsonText(address), R"({"name":"","city":null,"floor":3})") << "an empty text is not null";

  const auto back = FromJsonText<Sample::Address>(R"({"name":"","city":null,"floor":3})");
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back.value->name, std::optional<std::string>(""));
  EXPECT_FALSE(back.value->city.has_value());
  EXPECT_EQ(back.value->floor, 3);
  // A member left out reads the same as one given as null: no value.
  const auto missing = FromJsonText<Sample::Address>("{}");
  ASSERT_TRUE(missing) << missing.error;
  EXPECT_FALSE(missing.value->name.has_value());

  // A present value is checked as the plain field would be.
  const auto wrong = FromJsonText<Sample::Address>(R"({"city":7})");
  EXPECT_FALSE(wrong);
  EXPECT_NE(wrong.error.find("city: expected a text, got an integer"), std::string::npos) << wrong.error;
  // The range check is that of the int32 inside the optional.
  const auto overflow = FromJsonText<Sample::Address>(R"({"floor":2147483648})");
  EXPECT_NE(overflow.error.find("floor: 2147483648 is out of range"), std::string::npos) << overflow.error;
}

TEST(JsonMapper, HostileTextNeitherCrashesNorThrows) {
  // A reader that recursed once per bracket could run out of stack at this depth, so the nesting
  // has to end in an error. The second text puts it below a known member, past the check of the
  // outer object.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_FALSE(FromJsonText<Sample::Record>(deep));
  const std::string deepObject = "{\"current\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(FromJsonText<Sample::Record>(deepObject));
  // The bytes FF and FE never occur in UTF-8, so reading refuses them.
  EXPECT_FALSE(FromJsonText<Sample::Record>("{\"email\": \"\xff\xfe\"}"));

  Sample::Record record;
  // Writing is lenient where reading is strict: the bad byte becomes U+FFFD (EF BF BD), so the
  // text written can be read back.
  record.email = "bad \xff utf-8";
  const std::string text = ToJsonText(record);
  EXPECT_NE(text.find("bad \xEF\xBF\xBD utf-8"), std::string::npos);
  EXPECT_TRUE(FromJsonText<Sample::Record>(text));
}

}  // namespace
}  // namespace Engine::Json

namespace Engine::Json {
namespace {

// Mutations of a valid record text: whatever comes out, reading it gives a record or an error.
TEST(JsonMapper, MutatedTextsGiveARecordOrAnError) {
  Sample::Record record;
  record.tasks = {{1, 2, "a"}, {3, 4, "b"}};
  record.counters = {{"k", 1}};
  const std::string valid = ToJsonText(record);
  // The fixed seed makes each run edit the same way, so a failing round can be repeated.
  std::uint32_t seed = 12345;
  // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on.
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  int errors = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = valid;
    // Each round starts again from the valid text and makes one to four edits: overwrite a byte,
    // erase up to 8, or insert a copy of up to 8 taken from the text itself.
    for (int edits = 1 + static_cast<int>(next() % 4); edits > 0; --edits) {
      const std::size_t at = next() % text.size();
      switch (next() % 3) {
        case 0: text[at] = static_cast<char>(next() & 0xFF); break;
        case 1: text.erase(at, 1 + next() % 8); break;
        default: text.insert(at, text.substr(next() % text.size(), 1 + next() % 8));
      }
      // The next edit takes a remainder by text.size(), which must not be zero.
      if (text.empty()) text = "{";
    }
    const auto read = FromJsonText<Sample::Record>(text);
    if (!read) {
      ++errors;
      EXPECT_FALSE(read.error.empty());
    }
  }
  // Some edits leave a readable record, such as one digit turned into another. Over a third of the
  // rounds must fail, or the edits would hardly be testing the error path.
  EXPECT_GT(errors, 1000);
}

}  // namespace
}  // namespace Engine::Json
