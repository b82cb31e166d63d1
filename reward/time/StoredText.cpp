/*
 * Moves a preference text that its owner could not read to a second key and logs why.
 */
#include "reward/time/StoredText.h"

#include "platform/log/Log.h"
#include "platform/store/Prefs.h"

void StoredText::MoveAside(std::string_view key, std::string_view reason) {
  const std::string aside = std::string(key) + std::string(DamagedSuffix);
  // The copy is written before the original is deleted; it replaces an earlier copy under the same
  // key.
  Engine::Prefs::SetString(aside, Engine::Prefs::GetString(key));
  Engine::Prefs::DeleteKey(key);
  Engine::Log::Warning("the stored text under \"" + std::string(key) + "\" does not read (" + std::string(reason) +
                       "); kept under \"" + aside + "\", starting without it");
}
