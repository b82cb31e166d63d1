// The script host of a running game: state dumps from the registered sections, game and real
// time from the world, input through the UI layer's real pointer path, screenshots from the
// attached backend. Main thread only.
#pragma once

#include "app/runtime/ScriptHost.h"
#include "app/runtime/StateDump.h"

#include <chrono>

namespace App {

class WorldScriptHost final : public ScriptHost {
 public:
  explicit WorldScriptHost(const StateDump& dump) : _dump(dump) {}

  nlohmann::json DumpState() override;
  double GameTime() override;
  double RealTime() override;
  bool PointerAtTarget(const std::string& target, bool release, std::string& error) override;
  void PointerAt(float x, float y, bool release) override;
  bool TypeInto(const std::string& target, const std::string& text, std::string& error) override;
  bool Screenshot(const std::string& file, std::string& error) override;

 private:
  const StateDump& _dump;
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// Renders the current state to the attached backend and writes it as a PNG; false with error
// when there is no backend that can take screenshots.
bool TakeScreenshot(const std::string& file, std::string& error);

}  // namespace App
