#include "reward/submit/FormText.h"

#include <gtest/gtest.h>

#include <string>

namespace SubmitTests {
namespace {

struct TrimCase {
  const char* typed;
  const char* read;
};

class TrimFormTextCases : public ::testing::TestWithParam<TrimCase> {};

// What the forms check and hand on: only the white space around the text goes.
TEST_P(TrimFormTextCases, RemovesTheWhiteSpaceAroundTheTextOnly) { EXPECT_EQ(TrimFormText(GetParam().typed), GetParam().read); }

INSTANTIATE_TEST_SUITE_P(FormText, TrimFormTextCases,
                         ::testing::Values(TrimCase{"  player@example.com ", "player@example.com"},
                                           TrimCase{"\tplayer@example.com\r\n", "player@example.com"},
                                           TrimCase{"\xC2\xA0player@example.com\xC2\xA0 ", "player@example.com"},
                                           TrimCase{" Ann  Lee ", "Ann  Lee"},
                                           TrimCase{"a\xC2\xA0" "b", "a\xC2\xA0" "b"},
                                           TrimCase{"   ", ""}, TrimCase{"", ""},
                                           // A lone lead byte of another character is no space.
                                           TrimCase{"\xC2", "\xC2"}));

}  // namespace
}  // namespace SubmitTests
