/*
 * Routes static calls to whichever store is bound, through one file-wide pointer. Reads test the
 * pointer themselves and fall back without a log line, while changes and Save go through Writable,
 * which logs the operation's name before giving null. The pointer neither owns nor locks the
 * store, so a bound store must outlive its binding.
 */
#include "platform/store/Prefs.h"

#include "platform/log/Log.h"

namespace Engine {

namespace {

PreferencesStore* bound = nullptr;

PreferencesStore* Writable(std::string_view operation) {
  if (bound == nullptr) Log::Error("Prefs::" + std::string(operation) + " with no preferences store bound; ignored");
  return bound;
}

}  // namespace

// _previous is initialised before the body overwrites the pointer, which is how nesting works.
// Bindings must end in reverse order of creation, or the destructor puts back a store whose own
// binding is already over.
Prefs::Binding::Binding(PreferencesStore& store) : _previous(bound) { bound = &store; }

Prefs::Binding::~Binding() { bound = _previous; }

PreferencesStore* Prefs::Current() { return bound; }

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return bound != nullptr ? bound->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  return bound != nullptr ? bound->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return bound != nullptr ? bound->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) { return bound != nullptr && bound->HasKey(key); }

void Prefs::SetInt(std::string_view key, std::int32_t value) {
  if (auto* store = Writable("SetInt")) store->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (auto* store = Writable("SetFloat")) store->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (auto* store = Writable("SetString")) store->SetString(key, value);
}

void Prefs::DeleteKey(std::string_view key) {
  if (auto* store = Writable("DeleteKey")) store->DeleteKey(key);
}

void Prefs::DeleteAll() {
  if (auto* store = Writable("DeleteAll")) store->DeleteAll();
}

bool Prefs::Save() {
  auto* store = Writable("Save");
  return store != nullptr && store->Commit();
}

}  // namespace Engine
