// The settings file: "name = value" lines.
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/settings/SettingText.h"
#include "platform/settings/Settings.h"

namespace Engine {

SettingsResult Settings::LoadFile(const std::filesystem::path& file) {
  std::error_code ec;
  std::ifstream in;
  // The error_code overload does not throw, so a missing file just leaves the stream closed. The
  // check also keeps out folders, which an ifstream may open and only fail to read.
  if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), {});
  // Returning here means LoadText is not reached, so a file that cannot be read leaves the values
  // of an earlier load in place.
  if (!in.is_open() || in.bad()) {
    SettingsResult result{{"cannot read settings file " + file.string()}};
    Log::Warning(result.errors.front());
    return result;
  }
  return LoadText(text, file.string());
}

SettingsResult Settings::LoadText(std::string_view text, std::string_view origin) {
  SettingsResult result;
  const auto report = [&](std::size_t line, const std::string& problem) {
    result.errors.push_back(std::string(origin) + ":" + std::to_string(line) + ": " + problem);
    Log::Warning(result.errors.back());
  };
  // A UTF-8 byte order mark would otherwise count as part of the first line's name, or hide its
  // '#'.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  _file.clear();
  _fileOrigins.clear();
  std::size_t lineNumber = 0;
  while (!text.empty() || lineNumber == 0) {
    ++lineNumber;
    const auto end = text.find('\n');
    const std::string_view line = SettingText::Trim(text.substr(0, end));
    // The last line may lack its newline: find then gives npos, line takes the rest and text
    // becomes empty, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const auto equals = line.find('=');
    // The line itself is not repeated: it may hold a secret.
    if (equals == std::string_view::npos) {
      report(lineNumber, "not a \"name = value\" line; skipped");
      continue;
    }
    const std::string name(SettingText::Trim(line.substr(0, equals)));
    if (!IsValidName(name)) {
      report(lineNumber, "\"" + name + "\" is not a setting name (dotted lower case); skipped");
      continue;
    }
    // The repeat makes the result not Ok although the later value is stored.
    if (_file.contains(name)) report(lineNumber, name + " is set again; the later line wins");
    // Only the first '=' splits, so "a.url = x?y=1" stores "x?y=1".
    _file.insert_or_assign(name, std::string(SettingText::Trim(line.substr(equals + 1))));
    _fileOrigins.insert_or_assign(name, std::string(origin) + ":" + std::to_string(lineNumber));
  }
  return result;
}

}  // namespace Engine
