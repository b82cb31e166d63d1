/*
 * Checks how a fault is read from a command-line style text or from JSON, how a FaultBoard hands
 * it out per endpoint, and which peer addresses count as loopback. Both readers return a
 * FaultParse, whose fault is set only on success. The tables compare whole Fault values, so a
 * switch that also changed an unrelated member would be noticed.
 */
#include "services/common/AdminRoutes.h"
#include "services/common/Fault.h"
#include "services/common/FaultBoard.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

// Leaves omit at its default. Designated initializers must follow the member order of Fault. A
// times of 0 means no count: such a fault stays until it is replaced.
Fault Make(int delay, int status, bool notBase64, bool wrongKey, bool drop, std::size_t oversized, int times) {
  return {.delayMs = delay, .status = status, .notBase64 = notBase64, .wrongKey = wrongKey, .drop = drop,
          .oversizedBytes = oversized, .times = times};
}

TEST(FaultTextTest, ParsesEverySwitch) {
  const struct {
    const char* text;
    Fault fault;
  } cases[] = {
      {"none", Fault{}},
      {"delay=250", Make(250, 0, false, false, false, 0, 0)},
      {"status=503,times=2", Make(0, 503, false, false, false, 0, 2)},
      {"notbase64", Make(0, 0, true, false, false, 0, 0)},
      {"wrongkey,delay=10", Make(10, 0, false, true, false, 0, 0)},
      {"drop", Make(0, 0, false, false, true, 0, 0)},
      {"oversized", Make(0, 0, false, false, false, DefaultOversizedBytes, 0)},
      {"oversized=1024", Make(0, 0, false, false, false, 1024, 0)},
      {"omit=reviewId,times=1", Fault{.omit = "reviewId", .times = 1}},
  };
  for (const auto& c : cases) {
    const FaultParse parsed = ParseFault(c.text);
    ASSERT_TRUE(parsed.fault.has_value()) << c.text << ": " << parsed.error;
    EXPECT_EQ(*parsed.fault, c.fault) << c.text;
  }
}

// A refusal must also carry an error text. A trailing comma counts as an empty switch, drop takes
// no value, and 42 and 600 are both outside the accepted status range.
TEST(FaultTextTest, RefusesMalformedSwitches) {
  for (const char* text : {"", ",", "delay", "delay=abc", "delay=-5", "status=42", "status=600", "drop=1", "explode",
                           "times=-1", "delay=10,", "oversized=x", "omit", "omit=", "omit=a-b"}) {
    const FaultParse parsed = ParseFault(text);
    EXPECT_FALSE(parsed.fault.has_value()) << text;
    EXPECT_FALSE(parsed.error.empty()) << text;
  }
}

TEST(FaultJsonTest, RoundTripsAndRefusesUnknownOrMistypedMembers) {
  // Every member gets a value other than its default, omit included, so one lost on the way to
  // JSON or back breaks the comparison.
  Fault fault = Make(5, 500, true, true, true, 77, 3);
  fault.omit = "data";
  const FaultParse back = FaultFromJson(FaultToJson(fault));
  ASSERT_TRUE(back.fault.has_value()) << back.error;
  EXPECT_EQ(*back.fault, fault);

  // The JSON names differ from the text switches: "delay" is refused here although the text form
  // takes it.
  for (const char* text : {R"({"delay": 5})", R"({"status": "500"})", R"({"drop": 1})", R"({"oversizedBytes": -1})",
                           R"({"status": 99})", R"([1])", R"({"omit": 1})", R"({"omit": "a.b"})"}) {
    EXPECT_FALSE(FaultFromJson(nlohmann::json::parse(text)).fault.has_value()) << text;
  }
}

TEST(FaultBoardTest, CountedFaultClearsItselfAndUnknownEndpointsAreRefused) {
  FaultBoard board({"/a", "/b"});
  EXPECT_FALSE(board.Set("/c", Make(0, 500, false, false, false, 0, 0)));
  // With times 2, two calls of Take return 500 and the third finds nothing, while the uncounted
  // fault on /b outlasts its three calls.
  ASSERT_TRUE(board.Set("/a", Make(0, 500, false, false, false, 0, 2)));
  ASSERT_TRUE(board.Set("/b", Make(0, 404, false, false, false, 0, 0)));
  EXPECT_EQ(board.Take("/a").status, 500);
  EXPECT_EQ(board.Take("/a").status, 500);
  EXPECT_TRUE(board.Take("/a").IsNone());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(board.Take("/b").status, 404);
  // A fault that does nothing clears the endpoint.
  ASSERT_TRUE(board.Set("/b", Fault{}));
  EXPECT_TRUE(board.Take("/b").IsNone());
  // Both endpoints stay in the snapshot although neither has a fault left.
  EXPECT_EQ(board.Snapshot().size(), 2u);
}

// All of 127.x.x.x is admitted, also in its IPv4-mapped IPv6 form. The address 1270.0.0.1 catches
// a comparison that looks at the characters "127" without the dot.
TEST(AdminPeerTest, OnlyLoopbackAddressesAreAdmitted) {
  const struct {
    const char* address;
    bool admitted;
  } cases[] = {{"127.0.0.1", true},  {"127.8.9.10", true},  {"::1", true},        {"::ffff:127.0.0.1", true},
               {"10.0.0.5", false},  {"192.168.1.2", false}, {"::ffff:10.0.0.1", false}, {"", false},
               {"1270.0.0.1", false}};
  for (const auto& c : cases) {
    httplib::Request request;
    request.remote_addr = c.address;
    EXPECT_EQ(IsLoopbackPeer(request), c.admitted) << c.address;
  }
}

}  // namespace
}  // namespace Services
