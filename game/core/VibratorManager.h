// The haptics switch: a persisted on/off setting (preference "VibratorEnable", 1 = on, the
// default) in front of the haptics library, with listeners told of every change. Main thread.
#pragma once

#include "game/core/Haptics.h"

#include <functional>
#include <vector>

class VibratorManager {
 public:
  static constexpr const char* PrefKey = "VibratorEnable";

  static bool VibratorEnable();
  static void SetVibratorEnable(bool value);
  static void Switch() { SetVibratorEnable(!VibratorEnable()); }
  // Adds the listener and calls it at once with the current state.
  static void BindEvent(std::function<void(bool)> actionEvent);
  // Plays the haptic when on; an error of the library is logged as "Error:" and its message.
  static void Trigger(HapticTypes level);
  static bool IsiPadOriPod();
  // Forgets the cached switch and the listeners (a new scene or a new test world).
  static void Reset();

 private:
  inline static bool _vibratorEnable = true;
  inline static bool _isGotEnableState = false;
  inline static std::vector<std::function<void(bool)>> _onSwitch;
};
