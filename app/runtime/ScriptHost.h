// What a script needs from the running game: the state dump, the real input path, screenshots.
// The app implements it over the world; tests implement it with a fake. Main thread only.
#pragma once

#include "app/runtime/ScriptCommand.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace App {

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  virtual nlohmann::json DumpState() = 0;
  // The dump with at least the named top-level members (and "frame" and "time"); by default the
  // whole dump.
  virtual nlohmann::json DumpSections(const std::vector<std::string>& sections) {
    static_cast<void>(sections);
    return DumpState();
  }
  // Scaled game seconds since start.
  virtual double GameTime() = 0;
  // Real seconds on a steady clock (for `until` timeouts).
  virtual double RealTime() = 0;

  // The pointer goes down (release == false) or up at the centre of the target's rectangle, in
  // the frame that is about to run. False with error when the target is missing or inactive.
  virtual bool PointerAtTarget(const std::string& target, bool release, std::string& error) = 0;
  // The same at a point in reference-resolution units (1080 x 1920, origin top left).
  virtual void PointerAt(float x, float y, bool release) = 0;
  virtual bool TypeInto(const std::string& target, const std::string& text, std::string& error) = 0;
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;
  // Finishes or closes the full-screen ad on show, or asks for a rewarded video; false with error
  // when no ad is up (finish, close) or none can be shown (video).
  virtual bool ControlAd(AdAction action, std::string& error) = 0;
  // The app loses (false) or regains (true) the focus, through the same path as the window's
  // focus events.
  virtual void SetFocus(bool hasFocus) = 0;
  // Moves the device's clock, the stand-in server's clock or both by `by` (negative: back), as a
  // player changing the phone's date would. False with error when the run has no virtual clock.
  virtual bool JumpClock(ClockTarget target, std::chrono::seconds by, std::string& error) = 0;
};

}  // namespace App
