// String building through one reusable buffer per thread (1024 characters to start), so hot
// paths make no temporaries: every operation empties the buffer first and returns a finished
// string, which makes nesting one call's result in another safe. Safe on any thread.
// Format takes "{index[,alignment][:spec]}" items, "{{" and "}}" for braces; spec is one of
// D<n>, X<n>, F<n>, N<n>, G or a pattern of 0 # , . ("0.00", "#,##0"), invariant culture.
// A missing format throws QorvinException "Format is invalid.", a missing argument array
// "Args is invalid."; a malformed format or an item without its argument throws it too.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/FormatArg.h"

namespace Qorvin {

class StringExtension {
 public:
  using OptionalText = std::optional<std::string_view>;
  using OptionalArgs = std::optional<std::span<const FormatArg>>;

  static std::string Concat(std::string_view s1, std::string_view s2);
  static std::string Concat(std::string_view s1, std::string_view s2, std::string_view s3);

  static std::string Format(OptionalText format, const FormatArg& arg0);
  static std::string Format(OptionalText format, const FormatArg& arg0, const FormatArg& arg1);
  static std::string Format(OptionalText format, const FormatArg& arg0, const FormatArg& arg1,
                            const FormatArg& arg2);
  static std::string Format(OptionalText format, OptionalArgs args);

  // ASCII letters only; other first characters, and empty or missing texts, come back as given.
  static std::string FirstCharToLower(std::string_view input);
  static std::string FirstCharToUpper(std::string_view input);

  // Byte by byte equality (UTF-8 code units).
  static bool StringCompare(std::string_view str, std::string_view strOther);
  static std::vector<std::uint8_t> GetBytes(std::string_view s);

  // The calling thread's buffer capacity, for tests and benchmarks of its reuse.
  static std::size_t CachedCapacity();
};

}  // namespace Qorvin
