/*
 * Supplies the redeem module's logging, AES text wrapping, digest, and text checks and conversions
 * that need no request and no hosting component. The one piece of shared state is the debug flag,
 * which the two log methods read before they write. Failures surface in two ways: the AES wrappers
 * write an engine-log error and return nullopt, while the number parsers throw
 * std::invalid_argument. The parsers share one path: trim, drop a leading plus, convert, then
 * insist that the whole text was consumed.
 */
#include "sdk/redeem/RdmBase.h"

#include "platform/crypto/AesBase64.h"
#include "platform/crypto/Md5.h"
#include "platform/log/Log.h"
#include "sdk/json/JsonNumbers.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <ctime>
#include <algorithm>
#include <vector>
#include <stdexcept>

namespace RdmNS {
namespace {

// Atomic, so one thread can flip the switch while another logs; a line racing with the change may
// go either way.
std::atomic<bool> debugOn{false};

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return. Plain comparisons keep the result independent of the locale and well defined for
// negative char values.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a view into the caller's text, so it must not outlive that text. A text of blanks alone
// comes back empty.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// One optional sign; from_chars itself takes only '-'.
std::string_view StripPlus(std::string_view text) {
  // "+5" becomes "5", but "+-5" keeps its plus, which from_chars then refuses; without the look at
  // text[1] it would read as -5. A lone "+" also stays and is refused.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

// Builds the exception and leaves the throw to the caller. The message quotes the text as it was
// passed in, with its blanks and sign.
std::invalid_argument NotANumber(const std::optional<std::string>& str, const char* kind) {
  return std::invalid_argument(str ? "'" + *str + "' is not " + kind : std::string("absent text is not ") + kind);
}

}  // namespace

void RdmBase::SetDebug(bool on) { debugOn.store(on); }

bool RdmBase::IsDebug() { return debugOn.load(); }

void RdmBase::Log(std::string_view s) {
  if (IsDebug()) Engine::Log::Info(std::string("rdm:").append(s));
}

void RdmBase::LogException(std::string_view s, const std::exception& e) {
  if (!IsDebug()) return;
  Engine::Log::Info(std::string("rdm:").append(s));
  Engine::Log::Info(e.what());
}

std::optional<std::string> RdmBase::AesEncryptorBase64(const std::optional<std::string>& encryptStr,
                                                       const std::string& key) {
  if (!encryptStr) {
    Engine::Log::Error("aes encryptor error: absent text");
    return std::nullopt;
  }
  auto result = Engine::Crypto::EncryptToBase64(key, *encryptStr);
  if (!result) {
    Engine::Log::Error("aes encryptor error: " + result.Error());
    return std::nullopt;
  }
  return std::move(result).Value();
}

std::optional<std::string> RdmBase::AesDecryptorBase64(const std::optional<std::string>& decryptStr,
                                                       const std::string& key) {
  if (!decryptStr) {
    Engine::Log::Error("aes decryptor error: absent text");
    return std::nullopt;
  }
  // Blanks around the text (a trailing newline from a server) are not part of the Base64.
  auto result = Engine::Crypto::DecryptFromBase64(key, Trim(*decryptStr));
  if (!result) {
    Engine::Log::Error("aes decryptor error: " + result.Error());
    return std::nullopt;
  }
  return std::move(result).Value();
}

std::string RdmBase::MD5(std::string_view ori) { return Engine::Crypto::Md5Hex(Engine::Crypto::AsBytes(ori)); }

// The names ending in "Than" include equality: JudgeOp(5, "moreThan", 5) is true and JudgeOp(5,
// "more", 5) is false. Names match exactly, including case.
bool RdmBase::JudgeOp(std::int32_t ori, std::string_view op, std::int32_t value) {
  if (op == "lessThan") return ori <= value;
  if (op == "moreThan") return ori >= value;
  if (op == "less") return ori < value;
  if (op == "more") return ori > value;
  if (op == "equal") return ori == value;
  return false;
}

// The address pattern ^([a-zA-Z0-9_\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([a-zA-Z0-9\-]+\.)+))
// ([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$, matched directly: no class holds '@' or ']', so the text splits
// at its first '@' and at the dots of the domain without any backtracking.
bool RdmBase::CheckEmail(std::string_view email) {
  const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto all = [](std::string_view text, auto predicate) {
    return std::all_of(text.begin(), text.end(), predicate);
  };
  // Letters and digits must not mix in the last label: "com" and "123" pass, "c0m" does not.
  const auto isLastLabel = [&](std::string_view label) {
    return (label.size() >= 2 && label.size() <= 4 && all(label, isAlpha)) ||
           (!label.empty() && label.size() <= 3 && all(label, isDigit));
  };

  const auto at = email.find('@');
  // A second '@' lands in the domain part, where no label accepts it, so searching for the first
  // one is enough.
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view local = email.substr(0, at);
  if (!all(local, [&](char c) { return isAlpha(c) || isDigit(c) || c == '_' || c == '-' || c == '.'; })) return false;
  std::string_view domain = email.substr(at + 1);
  // The closing bracket is optional on its own in the pattern, so it is dropped here without
  // asking whether the domain began with '['.
  if (!domain.empty() && domain.back() == ']') domain.remove_suffix(1);

  std::vector<std::string_view> parts;
  // Empty pieces are kept on purpose: "b..com" yields "b", "" and "com", and the empty label is
  // refused below. An empty domain yields one empty piece and fails the count check.
  for (std::size_t start = 0;;) {
    const auto dot = domain.find('.', start);
    parts.push_back(domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || !isLastLabel(parts.back())) return false;

  const bool labels = std::all_of(parts.begin(), parts.end() - 1, [&](std::string_view label) {
    return !label.empty() && all(label, [&](char c) { return isAlpha(c) || isDigit(c) || c == '-'; });
  });
  // Ordinary labels settle the answer here; a leading '[' fails that test, so the bracketed form
  // always reaches the checks below.
  if (labels) return true;
  // The bracketed form: "[" and three dotted groups of one to three digits.
  if (parts.size() != 4 || parts[0].empty() || parts[0].front() != '[') return false;
  parts[0].remove_prefix(1);
  return std::all_of(parts.begin(), parts.end() - 1, [&](std::string_view group) {
    return !group.empty() && group.size() <= 3 && all(group, isDigit);
  });
}

std::int32_t RdmBase::ToTimestamp(std::chrono::system_clock::time_point value) {
  return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(value.time_since_epoch()).count());
}

std::chrono::sys_seconds RdmBase::FromTimestamp(std::int64_t timestamp) {
  return std::chrono::sys_seconds(std::chrono::seconds(timestamp));
}

std::string RdmBase::CentToString(std::int64_t cent) {
  // The remainder needs its leading zero put back: 1205 splits into 12 and 5 and must read
  // "12.05", not "12.5".
  const std::int64_t rest = std::llabs(cent % 100);
  return std::to_string(cent / 100) + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string RdmBase::GetTimeZone() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills this function's own buffer rather than the one localtime shares between
  // callers.
  localtime_r(&now, &local);
  const long hours = local.tm_gmtoff / 3600;  // whole hours, truncated toward zero
  // The sign is taken after the truncation: an offset of -1800 seconds becomes 0 hours and reads
  // "+0", and 19800 seconds reads "+5".
  return (hours < 0 ? "-" : "+") + std::to_string(std::labs(hours));
}

std::string RdmBase::FloatToStirng(float f) { return ShortestFloatText(f); }

float RdmBase::ParseFloat(const std::optional<std::string>& str) {
  if (!str) throw NotANumber(str, "a number");
  const std::string_view text = StripPlus(Trim(*str));
  // from_chars would also take "inf", "nan" and hexadecimal forms; none of them is a decimal text.
  const bool decimal = !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string_view::npos &&
                       text.find_first_of("0123456789") != std::string_view::npos;
  float value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars succeeds on a numeric prefix, so "1.5abc" is caught only by comparing result.ptr
  // with the end of the text. An exponent too large for a float is reported through result.ec.
  if (!decimal || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
    throw NotANumber(str, "a number");
  }
  return value;
}

// Uses the same whole-text rule as ParseFloat: "12.0" stops at the dot and is refused, and
// 2147483648 is refused through result.ec instead of wrapping.
std::int32_t RdmBase::ParseInt(const std::optional<std::string>& str) {
  if (!str) throw NotANumber(str, "an integer");
  const std::string_view text = StripPlus(Trim(*str));
  std::int32_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    throw NotANumber(str, "an integer");
  }
  return value;
}

}  // namespace RdmNS
