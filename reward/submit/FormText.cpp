/*
 * Reads form fields and trims their text. Trimming works on a view, cutting one white space
 * character at a time from each end, and copies only what is left.
 */
#include "reward/submit/FormText.h"

#include "platform/ui/InputField.h"

namespace {

// The no-break space is not in this set because it takes two bytes in UTF-8. Matching its bytes
// singly would damage other letters: "à" is C3 A0 and ends in the same byte.
constexpr std::string_view AsciiSpace = " \t\n\r\f\v";

bool StartsWithSpace(std::string_view text) {
  return (!text.empty() && AsciiSpace.find(text.front()) != std::string_view::npos) || text.starts_with(NoBreakSpace);
}

bool EndsWithSpace(std::string_view text) {
  return (!text.empty() && AsciiSpace.find(text.back()) != std::string_view::npos) || text.ends_with(NoBreakSpace);
}

}  // namespace

// A no-break space, a blank and "Ann " lose two bytes, then one in front, then one behind, leaving
// "Ann". Text of white space alone ends up empty, which stops both loops.
std::string TrimFormText(std::string_view text) {
  while (StartsWithSpace(text)) text.remove_prefix(text.starts_with(NoBreakSpace) ? NoBreakSpace.size() : 1);
  while (EndsWithSpace(text)) text.remove_suffix(text.ends_with(NoBreakSpace) ? NoBreakSpace.size() : 1);
  return std::string(text);
}

std::string FieldText(const Engine::InputField* field) { return field != nullptr ? field->GetText() : std::string(); }
