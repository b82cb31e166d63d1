/*
 * Checks the text and level that the log helper writes and what the framework's exception carries.
 * Values go through KitLog and are read back from the platform log's list of recent lines, where
 * the last entry belongs to the latest call. The fixture empties that list before each test,
 * because it is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "framework/core/KitLog.h"
#include "framework/core/QorvinException.h"
#include "platform/log/Log.h"

namespace {

using Engine::Log;
using Engine::LogLevel;
using Qorvin::KitLog;

struct Point {
  int x = 0;
  int y = 0;
};
// KitLog gets a value's text through this operator, which is found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << "," << p.y << ")"; }

std::string LastText() {
  const auto recent = Log::Recent();
  return recent.empty() ? std::string() : recent.back().text;
}
// Needs at least one logged line, since back() on an empty list is undefined; LastText handles
// that case by returning an empty string.
LogLevel LastLevel() { return Log::Recent().back().level; }

class KitLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetStderr(true); }
};

TEST_F(KitLogTest, EachLevelWritesItsPrefixAndLevel) {
  KitLog::Log("hello");
  EXPECT_EQ(LastText(), "<b><color=cyan>[Info]</color></b> hello");
  EXPECT_EQ(LastLevel(), LogLevel::Info);
  KitLog::Warning("careful");
  EXPECT_EQ(LastText(), "<b><color=yellow>[Warning]</color></b> careful");
  EXPECT_EQ(LastLevel(), LogLevel::Warning);
  KitLog::Error("失败");
  EXPECT_EQ(LastText(), "<b><color=red>[Error]</color></b> 失败");
  EXPECT_EQ(LastLevel(), LogLevel::Error);
}

TEST_F(KitLogTest, AbsentObjectWritesThePrefixAlone) {
  // Typed null pointers and a bare nullptr take different routes through overload resolution, so
  // each is tried. All of them must leave the prefix with its trailing space and nothing more.
  const Point* none = nullptr;
  const char* noText = nullptr;
  KitLog::Log(none);
  EXPECT_EQ(LastText(), "<b><color=cyan>[Info]</color></b> ");
  KitLog::Log(noText);
  EXPECT_EQ(LastText(), "<b><color=cyan>[Info]</color></b> ");
  KitLog::Log(nullptr);
  // The text is the same after each call, so only the count of three proves that the last two
  // calls wrote a line.
  EXPECT_EQ(Log::RecentCount(LogLevel::Info), 3u);
  EXPECT_EQ(LastText(), "<b><color=cyan>[Info]</color></b> ");
}

TEST_F(KitLogTest, ObjectsAreWrittenInTheirTextForm) {
  const Point p{3, -4};
  KitLog::Log(p);
  EXPECT_EQ(LastText(), "<b><color=cyan>[Info]</color></b> (3,-4)");
  // A pointer is logged as the object it points to, not as an address.
  KitLog::Log(&p);
  EXPECT_EQ(LastText(), "<b><color=cyan>[Info]</color></b> (3,-4)");
  KitLog::Log(42);
  EXPECT_EQ(LastText(), "<b><color=cyan>[Info]</color></b> 42");
  KitLog::Log(std::string("text"));
  EXPECT_EQ(LastText(), "<b><color=cyan>[Info]</color></b> text");
}

TEST(QorvinExceptionTest, CarriesMessageAndInnerException) {
  const Qorvin::QorvinException plain;
  EXPECT_NE(std::string(plain.what()), "");
  EXPECT_EQ(plain.InnerException(), nullptr);

  const Qorvin::QorvinException withMessage("注册对象池失败");
  EXPECT_STREQ(withMessage.what(), "注册对象池失败");

  const Qorvin::QorvinException wrapped("outer", std::make_exception_ptr(std::out_of_range("inner")));
  ASSERT_NE(wrapped.InnerException(), nullptr);
  // Rethrowing shows that the inner exception keeps its own type. Any other type would escape this
  // catch and fail the test.
  try {
    std::rethrow_exception(wrapped.InnerException());
  } catch (const std::out_of_range& inner) {
    EXPECT_STREQ(inner.what(), "inner");
  }
}

}  // namespace
