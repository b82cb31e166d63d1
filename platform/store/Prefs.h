// The static preferences facade that game code calls (Prefs::SetInt("key", 1)). It forwards to
// the store bound by a Prefs::Binding, the innermost one when bindings nest. With no store bound,
// reads give their default and writes are refused with a logged error. Save() commits now; the
// engine also commits at the end of every frame that changed something (PrefsAutoCommit). Main
// thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/PreferencesStore.h"

namespace Engine {

class Prefs {
 public:
  // Binds a store for its lifetime and restores the previous binding when it ends.
  class Binding {
   public:
    explicit Binding(PreferencesStore& store);
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

   private:
    PreferencesStore* _previous;
  };

  static PreferencesStore* Current();

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Commits the pending changes; false when nothing is bound or the commit failed (logged).
  static bool Save();
};

}  // namespace Engine
