/*
 * Joins a level's prefix and the message into one string and hands it to the engine log in a
 * single write.
 */
#include "framework/core/KitLog.h"

#include "platform/log/Log.h"

namespace Qorvin {

namespace {

void Write(Engine::LogLevel level, std::string_view prefix, std::string_view content) {
  std::string line;
  line.reserve(prefix.size() + content.size());
  line.append(prefix).append(content);
  Engine::Log::Write(level, line);
}

}  // namespace

void KitLog::Log(std::string_view content) { Write(Engine::LogLevel::Info, InfoPrefix, content); }

void KitLog::Log(const char* content) {
  // A string_view must not be built from a null pointer, so null becomes an empty view here.
  Log(content == nullptr ? std::string_view{} : std::string_view(content));
}

void KitLog::Warning(std::string_view content) { Write(Engine::LogLevel::Warning, WarningPrefix, content); }

void KitLog::Error(std::string_view content) { Write(Engine::LogLevel::Error, ErrorPrefix, content); }

}  // namespace Qorvin
