// Reads a file of the source tree (data the benchmarks measure on) once and keeps its text for
// the process. Empty text when the file cannot be read.
#pragma once

#include <string>
#include <string_view>

namespace Bench {

const std::string& SourceFileText(std::string_view relativePath);

}  // namespace Bench
