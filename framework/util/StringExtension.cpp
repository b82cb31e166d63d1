/*
 * Builds texts in a per-thread buffer and returns copies of it. Each Format overload checks its
 * format, wraps its arguments in an accessor lambda and hands both to FormatInto, which copies
 * literal text and passes each item to AppendItem. AppendItem parses the item, lets the FormatArg
 * append its own text and then pads it in place. When an item throws, the half-built text stays in
 * the buffer until the next Buffer call clears it.
 */
#include "framework/util/StringExtension.h"

#include <array>

#include "framework/core/QorvinException.h"

namespace Qorvin {

namespace {

constexpr std::size_t InitialCapacity = 1024;

// Hands out the thread's one string, emptied but with its storage kept. A second call on the same
// thread would wipe a text still being built, so nothing that runs during building may call it.
std::string& Buffer() {
  thread_local std::string buffer = [] {
    std::string s;
    s.reserve(InitialCapacity);
    return s;
  }();
  buffer.clear();
  return buffer;
}

[[noreturn]] void Malformed(std::string_view format, std::size_t at) {
  throw QorvinException("Format '" + std::string(format) + "' is malformed at position " +
                        std::to_string(at) + ".");
}

// Counts characters from byte from onwards by skipping UTF-8 continuation bytes (10xxxxxx), so a
// two-byte letter counts as 1 in the alignment.
std::size_t CodePoints(std::string_view text, std::size_t from) {
  std::size_t count = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool ReadNumber(std::string_view format, std::size_t& i, int& value) {
  const std::size_t start = i;
  value = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    // Tested before the multiplication, so value is at most 100000 there and the largest result is
    // 1000009, which cannot overflow an int.
    if (value > 100000) return false;
    value = value * 10 + (format[i] - '0');
    ++i;
  }
  return i > start;
}

// args(i) gives argument i of count; the fixed-arity forms pass theirs without copying them.
template <typename Args>
void AppendItem(std::string& out, std::string_view format, std::size_t& i, std::size_t count,
                const Args& args) {
  // open keeps the position of the brace, so a fault anywhere in the item is reported at its
  // start.
  const std::size_t open = i++;
  int index = 0;
  if (!ReadNumber(format, i, index)) Malformed(format, open);
  int alignment = 0;
  while (i < format.size() && format[i] == ' ') ++i;
  if (i < format.size() && format[i] == ',') {
    ++i;
    while (i < format.size() && format[i] == ' ') ++i;
    const bool left = i < format.size() && format[i] == '-';
    if (left) ++i;
    if (!ReadNumber(format, i, alignment)) Malformed(format, open);
    if (left) alignment = -alignment;
    while (i < format.size() && format[i] == ' ') ++i;
  }
  std::string_view spec;
  if (i < format.size() && format[i] == ':') {
    // The scan stops at either brace, so a '{' inside the specifier fails the '}' test below.
    const std::size_t specStart = ++i;
    while (i < format.size() && format[i] != '}' && format[i] != '{') ++i;
    spec = format.substr(specStart, i - specStart);
  }
  if (i >= format.size() || format[i] != '}') Malformed(format, open);
  ++i;
  if (static_cast<std::size_t>(index) >= count) {
    throw QorvinException("Format '" + std::string(format) + "' uses argument " +
                          std::to_string(index) + " but has " + std::to_string(count) + ".");
  }
  // The argument is written first and measured afterwards, since its length is known only once it
  // is rendered.
  const std::size_t itemStart = out.size();
  if (!args(static_cast<std::size_t>(index)).AppendTo(out, spec)) {
    throw QorvinException("Format '" + std::string(format) + "' has the specifier '" +
                          std::string(spec) + "', which does not apply to argument " +
                          std::to_string(index) + ".");
  }
  // With "ab", {0,5} inserts 3 spaces before the text and {0,-5} appends 3 after it. A text longer
  // than the width is kept whole.
  const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
  const std::size_t length = CodePoints(out, itemStart);
  if (length < width) {
    const std::size_t pad = width - length;
    if (alignment > 0) {
      out.insert(itemStart, pad, ' ');
    } else {
      out.append(pad, ' ');
    }
  }
}

template <typename Args>
std::string FormatInto(std::string_view format, std::size_t count, const Args& args) {
  std::string& out = Buffer();
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    // Doubled braces must be tested before single ones, or "{{" would reach AppendItem and fail
    // for want of an index. AppendItem consumes its own closing brace, so "{0}}}" is an item
    // followed by a literal '}'.
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
    } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      i += 2;
    } else if (c == '{') {
      AppendItem(out, format, i, count, args);
    } else if (c == '}') {
      Malformed(format, i);
    } else {
      out += c;
      ++i;
    }
  }
  // out is a reference, so this copies the text and leaves the storage with the thread.
  return out;
}

const std::string_view& Checked(const StringExtension::OptionalText& format) {
  if (!format) throw QorvinException("Format is invalid.");
  return *format;
}

}  // namespace

std::string StringExtension::Concat(std::string_view s1, std::string_view s2) {
  std::string& out = Buffer();
  out += s1;
  out += s2;
  return out;
}

std::string StringExtension::Concat(std::string_view s1, std::string_view s2,
                                    std::string_view s3) {
  std::string& out = Buffer();
  out += s1;
  out += s2;
  out += s3;
  return out;
}

std::string StringExtension::Format(OptionalText format, const FormatArg& arg0) {
  // The accessor can ignore its index: with a count of 1, AppendItem has already refused
  // everything but 0.
  return FormatInto(Checked(format), 1, [&](std::size_t) -> const FormatArg& { return arg0; });
}

std::string StringExtension::Format(OptionalText format, const FormatArg& arg0,
                                    const FormatArg& arg1) {
  const std::array<const FormatArg*, 2> args{&arg0, &arg1};
  return FormatInto(Checked(format), args.size(),
                    [&](std::size_t i) -> const FormatArg& { return *args[i]; });
}

std::string StringExtension::Format(OptionalText format, const FormatArg& arg0,
                                    const FormatArg& arg1, const FormatArg& arg2) {
  const std::array<const FormatArg*, 3> args{&arg0, &arg1, &arg2};
  return FormatInto(Checked(format), args.size(),
                    [&](std::size_t i) -> const FormatArg& { return *args[i]; });
}

std::string StringExtension::Format(OptionalText format, OptionalArgs args) {
  // The format is checked before args, so when both are missing the format is the one reported.
  const std::string_view& text = Checked(format);
  if (!args) throw QorvinException("Args is invalid.");
  const std::span<const FormatArg> list = *args;
  return FormatInto(text, list.size(), [&](std::size_t i) -> const FormatArg& { return list[i]; });
}

std::string StringExtension::FirstCharToLower(std::string_view input) {
  std::string out(input);
  // A plain range test consults no locale and leaves the bytes of a multi-byte first character
  // alone.
  if (!out.empty() && out[0] >= 'A' && out[0] <= 'Z') out[0] = static_cast<char>(out[0] - 'A' + 'a');
  return out;
}

std::string StringExtension::FirstCharToUpper(std::string_view input) {
  std::string out(input);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

bool StringExtension::StringCompare(std::string_view str, std::string_view strOther) {
  return str == strOther;
}

std::vector<std::uint8_t> StringExtension::GetBytes(std::string_view s) {
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

// Goes through Buffer, so asking also empties the buffer, or creates it on the thread's first use.
std::size_t StringExtension::CachedCapacity() { return Buffer().capacity(); }

}  // namespace Qorvin
