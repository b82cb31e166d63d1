/*
 * Forwards each call to the static Engine::Prefs functions. The class holds no state of its own,
 * so separate instances work on the same stored values. Keys and defaults pass through unchanged,
 * and the setters do not call Save themselves, so a caller that wants a commit asks for it.
 */
#include "sdk/redeem/EnginePrefs.h"

#include "platform/store/Prefs.h"

namespace RdmNS {

std::int32_t EnginePrefs::GetInt(const std::string& key, std::int32_t defaultValue) const {
  return Engine::Prefs::GetInt(key, defaultValue);
}

float EnginePrefs::GetFloat(const std::string& key, float defaultValue) const {
  return Engine::Prefs::GetFloat(key, defaultValue);
}

std::string EnginePrefs::GetString(const std::string& key, const std::string& defaultValue) const {
  return Engine::Prefs::GetString(key, defaultValue);
}

void EnginePrefs::SetInt(const std::string& key, std::int32_t value) { Engine::Prefs::SetInt(key, value); }

void EnginePrefs::SetFloat(const std::string& key, float value) { Engine::Prefs::SetFloat(key, value); }

void EnginePrefs::SetString(const std::string& key, const std::string& value) { Engine::Prefs::SetString(key, value); }

// A failed commit is logged by the store; the values stay pending for the next one.
void EnginePrefs::Save() { Engine::Prefs::Save(); }

}  // namespace RdmNS
