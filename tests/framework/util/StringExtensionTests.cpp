/*
 * Checks how text is joined, formatted and compared, and how numbers are turned into text. Format
 * fills numbered placeholders from arguments or from an argument array, with an optional width and
 * number format, and reports bad input by throwing QorvinException. The work goes through a buffer
 * kept per thread, so results must be independent strings and threads must not disturb each other.
 * The NumberText tests cover rounding, shortest output and digit grouping on their own.
 */
#include "framework/util/StringExtension.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/QorvinException.h"
#include "framework/util/NumberText.h"

namespace {

using Qorvin::FormatArg;
using Qorvin::NumberText;
using Qorvin::QorvinException;
using Qorvin::StringExtension;

struct Point {
  int x, y;
};
// Format can print a type that has a stream operator; this one exists to show that.
std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << "," << p.y << ")"; }

TEST(StringExtension, ConcatJoinsAndReturnsIndependentStrings) {
  const std::string ab = StringExtension::Concat("a", "b");
  const std::string abc = StringExtension::Concat(ab, "c", "");
  EXPECT_EQ(ab, "ab") << "a later call must not change an earlier result";
  EXPECT_EQ(abc, "abc");
  // The inner result is an argument of the outer call, so it must not be overwritten when the
  // outer call builds its own text.
  EXPECT_EQ(StringExtension::Concat(StringExtension::Concat("x", "y"), "z"), "xyz");
}

TEST(StringExtension, FormatPlaceholders) {
  const std::string s = "text";
  struct Case {
    std::string got;
    const char* want;
  };
  // A positive width pads on the left, a negative one on the right, and a width that is too small
  // never cuts the text. Width counts characters, not bytes: the two Chinese characters take six
  // bytes and still get two spaces. The digits asked for by D leave out the sign, so -5 with D3 is
  // "-005". In custom patterns # drops a digit that is not needed, so 0.2 with "#" gives an empty
  // string.
  const Case cases[] = {
      {StringExtension::Format("{0}", 42), "42"},
      {StringExtension::Format("{0}/{1}", 3, 10), "3/10"},
      {StringExtension::Format("{1}{0}{2}{1}", "a", "b", "c"), "bacb"},
      {StringExtension::Format("<color={0}>({1}/{2})</color>", "#FF0000", 1, 2),
       "<color=#FF0000>(1/2)</color>"},
      {StringExtension::Format("{{{0}}}", s), "{text}"},
      {StringExtension::Format("[{0,5}][{0,-5}][{0,2}]", "ab"), "[   ab][ab   ][ab]"},
      {StringExtension::Format("{0,4}", "数字"), "  数字"},
      {StringExtension::Format("{0}|{1}", true, nullptr), "True|"},
      {StringExtension::Format("{0}", static_cast<const char*>(nullptr)), ""},
      {StringExtension::Format("{0}", 'c'), "c"},
      {StringExtension::Format("{0}", Point{1, 2}), "(1,2)"},
      {StringExtension::Format("{0}", std::numeric_limits<std::uint64_t>::max()),
       "18446744073709551615"},
      {StringExtension::Format("{0} {1} {2}", 0.1, 1.5f, -2.0), "0.1 1.5 -2"},
      {StringExtension::Format("{0:D4}|{1:X}|{1:x4}|{2:D3}", 7, 255, -5), "0007|FF|00ff|-005"},
      {StringExtension::Format("{0:F2}|{0:F0}|{1:F1}|{2:F}", 2.375, 7, 1.0), "2.38|2|7.0|1.00"},
      {StringExtension::Format("{0:N0}|{1:N2}|{2:N1}", 1234567, -9876.5, 999.96), "1,234,567|-9,876.50|1,000.0"},
      {StringExtension::Format("{0:0.00}|{0:0.#}|{1:#,##0}|{2:#}", 3.14159, 1234567.8, 0.2),
       "3.14|3.1|1,234,568|"},
      {StringExtension::Format("{0:000}|{1:0.0#}", 5, 2.5), "005|2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(StringExtension, FormatWithAnArgumentArray) {
  const std::vector<FormatArg> args{"a", 1, 2.5};
  EXPECT_EQ(StringExtension::Format("{2}-{1}-{0}", args), "2.5-1-a");
  EXPECT_EQ(StringExtension::Format("plain", std::vector<FormatArg>{}), "plain");
  std::vector<FormatArg> owned;
  owned.emplace_back(std::string("a temporary string is kept by value"));
  EXPECT_EQ(StringExtension::Format("{0}", owned), "a temporary string is kept by value");
}

TEST(StringExtension, MissingFormatOrArgumentsThrowWithTheirMessages) {
  // The format is checked before the arguments: when both are missing, the message is about the
  // format.
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no format, one arg", [] { StringExtension::Format(std::nullopt, 1); }, "Format is invalid."},
      {"no format, three args", [] { StringExtension::Format(std::nullopt, 1, 2, 3); },
       "Format is invalid."},
      {"no format and no array", [] { StringExtension::Format(std::nullopt, std::nullopt); },
       "Format is invalid."},
      {"no array", [] { StringExtension::Format("{0}", std::nullopt); }, "Args is invalid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      // Without this line a call that does not throw would let the test pass.
      ADD_FAILURE() << "no exception";
    } catch (const QorvinException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(StringExtension, MalformedFormatsThrow) {
  // "{1}" is well formed, but only argument 0 is passed. The other entries have an unclosed or
  // stray brace, an index that is no number, a missing width or an unusable number format.
  for (const char* format : {"{", "{0", "}", "a}b", "{x}", "{0,}", "{0:Q}", "{1}", "{0:D2.5}"}) {
    SCOPED_TRACE(format);
    EXPECT_THROW(StringExtension::Format(format, 1), QorvinException);
  }
  EXPECT_THROW(StringExtension::Format("{0:D}", 1.5), QorvinException)
      << "D applies to integers only";
}

TEST(StringExtension, FirstCharCaseAndComparison) {
  EXPECT_EQ(StringExtension::FirstCharToLower("HELLO"), "hELLO");
  EXPECT_EQ(StringExtension::FirstCharToUpper("hello"), "Hello");
  EXPECT_EQ(StringExtension::FirstCharToUpper(""), "");
  EXPECT_EQ(StringExtension::FirstCharToUpper("1a"), "1a");
  // Only ASCII letters change case. "é" starts with the byte 0xC3, which is left alone, so the
  // UTF-8 text stays intact.
  EXPECT_EQ(StringExtension::FirstCharToUpper("ébc"), "ébc");
  EXPECT_TRUE(StringExtension::StringCompare("abc", "abc"));
  EXPECT_FALSE(StringExtension::StringCompare("abc", "ABC"));
  // The view includes a zero byte as its fourth character, so the comparison must use the lengths
  // and not stop at a terminator.
  EXPECT_FALSE(StringExtension::StringCompare("abc", std::string_view("abc\0", 4)));
  EXPECT_EQ(StringExtension::GetBytes("é"), (std::vector<std::uint8_t>{0xC3, 0xA9}));
}

TEST(StringExtension, EachThreadHasItsOwnBuffer) {
  std::vector<std::thread> threads;
  // Each thread writes only its own element, so no lock is needed, and the main thread reads the
  // counts after all threads are joined.
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &mismatches] {
      for (int i = 0; i < 2000; ++i) {
        const std::string want = std::to_string(t) + ":" + std::to_string(i);
        if (StringExtension::Format("{0}:{1}", t, i) != want) ++mismatches[static_cast<std::size_t>(t)];
      }
      // The buffer has to keep at least 1024 bytes in each thread, even after thousands of short
      // results.
      if (StringExtension::CachedCapacity() < 1024) ++mismatches[static_cast<std::size_t>(t)];
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches, (std::vector<int>{0, 0, 0, 0}));
}

TEST(NumberText, FixedRoundsHalvesAwayFromZeroOnTheExactValue) {
  struct Case {
    double value;
    int decimals;
    const char* want;
  };
  // Rounding looks at the exact binary value. 0.125 is stored exactly and is a true half, so it
  // goes up to 0.13, while 1.005 is stored slightly below the half and gives 1.00. A negative
  // value that rounds to zero keeps its sign.
  const Case cases[] = {
      {2.5, 0, "3"},      {-2.5, 0, "-3"},      {3.5, 0, "4"},       {0.125, 2, "0.13"},
      {0.375, 2, "0.38"}, {9999.5, 0, "10000"}, {9.995, 2, "9.99"},  // 9.995 is below the half
      {1.005, 2, "1.00"}, {0.5, 0, "1"},        {99.95, 1, "100.0"}, {1e21, 0, "1000000000000000000000"},
      {-0.4, 0, "-0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText::Fixed(c.value, c.decimals), c.want) << c.value << " to " << c.decimals;
  }
}

TEST(NumberText, ShortestReadsBackAndSwitchesToExponentsAtTheEnds) {
  struct Case {
    double value;
    const char* want;
  };
  // Plain digits are used for 0.0001 and for 123456789012345; 1.5e-5 and 1e15 already get an
  // exponent, written with a sign and at least two digits.
  const Case cases[] = {{0.1, "0.1"},       {1e6, "1000000"}, {123456789012345.0, "123456789012345"},
                        {1e15, "1E+15"},    {1.5e-5, "1.5E-05"}, {0.0001, "0.0001"},
                        {-0.0, "-0"},       {250, "250"},     {std::numeric_limits<double>::infinity(), "Infinity"},
                        {std::numeric_limits<double>::quiet_NaN(), "NaN"}};
  for (const Case& c : cases) EXPECT_EQ(NumberText::Shortest(c.value), c.want);
  // A float needs its own shortest form: widened to double, 0.1f would print as
  // 0.10000000149011612.
  EXPECT_EQ(NumberText::Shortest(0.1f), "0.1");
  // Grouped takes finished text and puts commas only into the digits before the decimal point.
  EXPECT_EQ(NumberText::Grouped("-1234567.891"), "-1,234,567.891");
}

}  // namespace
