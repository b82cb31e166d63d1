/*
 * Checks two separate helpers: finding registered types by name or predicate, and printing a time
 * point in local time. Types have to be registered before a lookup can find them, and the
 * predicate search returns them in registration order. The time test switches the zone of the
 * whole process and puts it back through a scoped object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "framework/core/GameClasses.h"
#include "framework/util/ReflectionTool.h"
#include "framework/util/TimeExtension.h"

namespace ReflectionTests {

struct PlayerRecord {};
struct ShopRecord {};
namespace Other {
// Shares its simple name with the struct above, so only the full name tells the two apart.
struct PlayerRecord {};
}  // namespace Other

using Qorvin::GameClasses;
using Qorvin::ReflectionTool;
using Qorvin::Type;

TEST(ReflectionTool, FindsRegisteredClassesByFullName) {
  // The order of these calls matters: the check on players below expects it.
  GameClasses::Register<PlayerRecord>();
  GameClasses::Register<Other::PlayerRecord>();
  GameClasses::Register<ShopRecord>();
  // Full names join namespaces and class with dots, not with the C++ "::".
  EXPECT_EQ(ReflectionTool::GetTypeInRunTimeAssemblies("ReflectionTests.PlayerRecord"),
            &Type::Of<PlayerRecord>());
  EXPECT_EQ(ReflectionTool::GetTypeInRunTimeAssemblies("ReflectionTests.Other.PlayerRecord"),
            &Type::Of<Other::PlayerRecord>());
  EXPECT_EQ(ReflectionTool::GetTypeInRunTimeAssemblies("PlayerRecord"), nullptr)
      << "a simple name is not a full name";
  EXPECT_EQ(ReflectionTool::GetTypeInRunTimeAssemblies("ReflectionTests.Unregistered"), nullptr);

  const auto players = ReflectionTool::GetTypesInRunTimeAssemblies(
      [](const Type& type) { return type.Name() == "PlayerRecord"; });
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0], &Type::Of<PlayerRecord>()) << "registration order";
  EXPECT_EQ(players[1], &Type::Of<Other::PlayerRecord>());
}

// Sets the TZ variable for as long as the object lives, then restores it. tzset makes the C
// library read the variable again after both changes. The environment belongs to the whole
// process, so two of these must not overlap on different threads.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (_old.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", _old.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string _old;
};

TEST(TimeExtension, DefaultDateStringUsesTheLocalClock) {
  using namespace std::chrono;
  const auto time = sys_days{2024y / 1 / 31} + 23h + 5min + 9s + 700ms;
  {
    TimeZone utc("UTC0");
    EXPECT_EQ(Qorvin::TimeExtension::ToDefaultDateString(time), "2024/01/31 23:05:09");
  }
  {
    // POSIX zone strings count west as positive, so "CST-8" is eight hours ahead of UTC. 23:05:09
    // on 31 January becomes 07:05:09 on 1 February, and the 700 ms are cut off, not rounded up.
    TimeZone eastern("CST-8");
    EXPECT_EQ(Qorvin::TimeExtension::ToDefaultDateString(time), "2024/02/01 07:05:09");
  }
}

}  // namespace ReflectionTests
