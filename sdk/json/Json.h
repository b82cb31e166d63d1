// The SDK's own JSON reader and writer. The reader is lenient the way the SDK's documents
// expect: it reads the first value of the text and ignores what follows; repeated, leading and
// trailing commas are skipped; a string may end at the end of the text; a number with a '.' is
// a double, any other number a signed 64-bit integer, and a number that does not read is 0 of
// its kind (so 1e5 is the integer 0). A malformed object or array is null (absent) where it
// stands. Nesting deeper than MaxDepth objects and arrays makes the whole text read as null.
// The writer is compact and escapes every character outside printable ASCII as \uXXXX (UTF-16
// code units), so its output is pure ASCII. Neither throws for bad input; thread-safe.
#pragma once

#include "sdk/json/JsonValue.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace RdmNS {

class Json {
 public:
  static constexpr std::size_t MaxDepth = 512;

  // The first JSON value of `json`; null (absent) for null, for malformed text and for "".
  static JsonValue Deserialize(std::string_view json);
  // Compact JSON text of the tree. Non-finite numbers, which JSON cannot hold, are written as null.
  static std::string Serialize(const JsonValue& value);
  // Appends `text` as Serialize writes a string (quoted, escaped), for callers that write an
  // object's text directly instead of building its tree first.
  static void AppendString(std::string& out, std::string_view text);
};

}  // namespace RdmNS
