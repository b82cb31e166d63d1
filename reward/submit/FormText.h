// What the submission forms read from their fields: a field's text (empty for a missing field)
// and a text without the white space around it (ASCII white space and the no-break space U+00A0;
// the inside is kept). Main thread only for fields; the text helpers are pure.
#pragma once

#include <string>
#include <string_view>

namespace Engine {
class InputField;
}

// U+00A0 in UTF-8.
inline constexpr std::string_view NoBreakSpace = "\xC2\xA0";

std::string TrimFormText(std::string_view text);
std::string FieldText(const Engine::InputField* field);
