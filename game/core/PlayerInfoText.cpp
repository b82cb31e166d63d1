#include "game/core/PlayerInfoText.h"

#include <charconv>
#include <string_view>

namespace {

struct Field {
  std::string_view key;  // with its quotes, colon and the comma before it
  std::int32_t PlayerInfo::*member;
};

// In the order NOTESWIPE_JSON_RECORD(PlayerInfo, ...) lists them.
constexpr Field Fields[] = {
    {"{\"moneySum\":", &PlayerInfo::moneySum},
    {",\"disNextLevelLv\":", &PlayerInfo::disNextLevelLv},
    {",\"disNextLevelAmount\":", &PlayerInfo::disNextLevelAmount},
    {",\"haveAutoPropsCount\":", &PlayerInfo::haveAutoPropsCount},
    {",\"moneyValueLv\":", &PlayerInfo::moneyValueLv},
    {",\"haveX10PropsCount\":", &PlayerInfo::haveX10PropsCount},
    {",\"bgIndex\":", &PlayerInfo::bgIndex},
    {",\"realMoneyIndex\":", &PlayerInfo::realMoneyIndex},
    {",\"moneyStringIndex\":", &PlayerInfo::moneyStringIndex},
    {",\"giftBoxLv\":", &PlayerInfo::giftBoxLv},
    {",\"alreadyClickCount\":", &PlayerInfo::alreadyClickCount},
    {",\"onPPClickCount\":", &PlayerInfo::onPPClickCount},
};

// The longest text: every key and the longest 32-bit number ("-2147483648"), then the brace.
constexpr std::size_t MostChars = [] {
  std::size_t n = 1;
  for (const Field& field : Fields) n += field.key.size() + 11;
  return n;
}();

}  // namespace

void WritePlayerInfoText(const PlayerInfo& info, std::string& out) {
  // Room for the longest record at once, so a number gaining a digit never grows a reused buffer.
  if (out.capacity() < MostChars) out.reserve(MostChars);
  out.clear();
  char digits[16];
  for (const Field& field : Fields) {
    out.append(field.key);
    out.append(digits, std::to_chars(digits, digits + sizeof digits, info.*field.member).ptr);
  }
  out.push_back('}');
}
