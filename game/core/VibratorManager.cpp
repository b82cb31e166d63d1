/*
 * Keeps the haptics setting in memory after one read of the preference, stores a newly set value
 * and tells the listeners, and lets a pulse through only while the setting is on.
 */
#include "game/core/VibratorManager.h"

#include "platform/log/Log.h"
#include "platform/store/Prefs.h"

#include <exception>
#include <string>

bool VibratorManager::VibratorEnable() {
  if (!_isGotEnableState) {
    _vibratorEnable = Engine::Prefs::GetInt(PrefKey, 1) == 1;
    _isGotEnableState = true;
  }
  return _vibratorEnable;
}

void VibratorManager::SetVibratorEnable(bool value) {
  // Cache and preference are updated before the listeners run, so a listener that asks
  // VibratorEnable gets the new value.
  _vibratorEnable = value;
  _isGotEnableState = true;
  Engine::Prefs::SetInt(PrefKey, value ? 1 : 0);
  // A copy: a listener may bind another while it runs.
  const auto listeners = _onSwitch;
  for (const auto& listener : listeners) listener(value);
}

void VibratorManager::BindEvent(std::function<void(bool)> actionEvent) {
  // An empty function is dropped here, because calling it would throw.
  if (!actionEvent) return;
  _onSwitch.push_back(actionEvent);
  actionEvent(VibratorEnable());
}

void VibratorManager::Trigger(HapticTypes level) {
  if (!VibratorEnable()) return;
  try {
    Haptics::Device().Play(level);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Error:") + e.what());
  }
}

bool VibratorManager::IsiPadOriPod() {
  const std::string model = Haptics::Device().ModelName();
  return model.find("Pad") != std::string::npos || model.find("Pod") != std::string::npos;
}

void VibratorManager::Reset() {
  // The stored preference is left alone, so the next VibratorEnable reads it again.
  _isGotEnableState = false;
  _vibratorEnable = true;
  _onSwitch.clear();
}
