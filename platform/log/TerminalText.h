// The framework's rich-text tags in a log line, made fit for a text output: <b>, <i>,
// <color=name> / <color=#RRGGBB[AA]>, <size=n> and their closing tags become ANSI escape
// sequences for a terminal (size has none and is dropped) or are dropped for any other output.
// A '<' that opens none of these tags, and an unknown colour name, stay as they are. Every style
// still open at the end is reset, so a line never leaves the terminal coloured. Pure functions.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

enum class TagOutput { Ansi, Plain };

std::string TerminalText(std::string_view text, TagOutput output);

// Whether stderr is a terminal that takes colours (NO_COLOR unset).
bool StderrTakesColours();

}  // namespace Engine
