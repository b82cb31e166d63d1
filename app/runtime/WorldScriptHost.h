// The script host of a running game: state dumps from the registered sections, game and real
// time from the world, input through the UI layer's real pointer path, screenshots from the
// attached backend. Main thread only.
#pragma once

#include "app/runtime/ScriptHost.h"
#include "app/runtime/StateDump.h"

#include <chrono>
#include <functional>
#include <memory>

namespace Engine {
class RenderBackend;
}

namespace App {

class PlayRecorder;

class WorldScriptHost final : public ScriptHost {
 public:
  // showRewardVideo: the game's way to put up a rewarded video for `ad video` (may be empty);
  // changeFocus: the app's focus path, the one the window's focus events take;
  // moveServerClock: moves the embedded stand-in's clock alone (may be empty: no stand-in).
  using MoveServerClock = std::function<bool(std::chrono::seconds by, std::string& error)>;
  WorldScriptHost(const StateDump& dump, std::shared_ptr<Engine::RenderBackend> backend,
                  std::function<bool(std::string& error)> showRewardVideo, std::function<void(bool)> changeFocus,
                  MoveServerClock moveServerClock = {})
      : _dump(dump),
        _backend(std::move(backend)),
        _showRewardVideo(std::move(showRewardVideo)),
        _changeFocus(std::move(changeFocus)),
        _moveServerClock(std::move(moveServerClock)) {}

  nlohmann::json DumpState() override;
  nlohmann::json DumpSections(const std::vector<std::string>& sections) override;
  double GameTime() override;
  double RealTime() override;
  bool PointerAtTarget(const std::string& target, bool release, std::string& error) override;
  void PointerAt(float x, float y, bool release) override;
  bool TypeInto(const std::string& target, const std::string& text, std::string& error) override;
  bool Screenshot(const std::string& file, std::string& error) override;
  bool ControlAd(AdAction action, std::string& error) override;
  void SetFocus(bool hasFocus) override;
  bool JumpClock(ClockTarget target, std::chrono::seconds by, std::string& error) override;
  // Clock jumps and ad controls that succeed are written here too (null: none).
  void SetRecorder(PlayRecorder* recorder) { _recorder = recorder; }

 private:
  bool MoveClock(ClockTarget target, std::chrono::seconds by, std::string& error);
  bool ApplyAdAction(AdAction action, std::string& error);

  const StateDump& _dump;
  std::shared_ptr<Engine::RenderBackend> _backend;
  std::function<bool(std::string& error)> _showRewardVideo;
  std::function<void(bool)> _changeFocus;
  MoveServerClock _moveServerClock;
  PlayRecorder* _recorder = nullptr;
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// Draws the world as it is now and writes it as a PNG: on the frame backend itself, or, when
// that one only lays out (headless), on an offscreen backend of the same size made for the
// picture. False with error when the UI has no backend or another one than frameBackend.
bool TakeScreenshot(const std::shared_ptr<Engine::RenderBackend>& frameBackend, const std::string& file,
                    std::string& error);

}  // namespace App
