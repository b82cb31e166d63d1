/*
 * Connects the script commands to the running game. Most methods pass straight on to the state
 * dump, the engine's time or the UI's input path. Clock jumps and ad controls go through a private
 * method that does the work, and the public one records them afterwards if a recorder is set.
 * Screenshots are left to the free function TakeScreenshot, which needs only the backend.
 */
#include "app/runtime/WorldScriptHost.h"

#include "app/runtime/PlayRecorder.h"
#include "platform/engine/DeviceTime.h"
#include "platform/engine/Time.h"
#include "platform/render/NullBackend.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/StandInAdNetwork.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/UIScript.h"
#include "platform/ui/UISystem.h"

#include <filesystem>

namespace App {

nlohmann::json WorldScriptHost::DumpState() { return _dump.Build(Engine::Time::FrameCount(), Engine::Time::ScaledTime()); }

nlohmann::json WorldScriptHost::DumpSections(const std::vector<std::string>& sections) {
  return _dump.Build(Engine::Time::FrameCount(), Engine::Time::ScaledTime(), sections);
}

double WorldScriptHost::GameTime() { return Engine::Time::ScaledTime(); }

double WorldScriptHost::RealTime() {
  // Counted from the creation of this host, so the value is only good for measuring differences.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

bool WorldScriptHost::PointerAtTarget(const std::string& target, bool release, std::string& error) {
  return Engine::UIScript::PointerAtTarget(target, release, error);
}

void WorldScriptHost::PointerAt(float x, float y, bool release) { Engine::UIScript::PointerAtReference(x, y, release); }

bool WorldScriptHost::TypeInto(const std::string& target, const std::string& text, std::string& error) {
  return Engine::UIScript::TypeInto(target, text, error);
}

void WorldScriptHost::SetFocus(bool hasFocus) {
  // Without a focus function the call does nothing, and the script gets no error.
  if (_changeFocus) _changeFocus(hasFocus);
}

bool WorldScriptHost::JumpClock(ClockTarget target, std::chrono::seconds by, std::string& error) {
  if (!MoveClock(target, by, error)) return false;
  // Recorded only after the clock has moved, so a refused jump leaves no entry.
  if (_recorder != nullptr) _recorder->Clock(target, by);
  return true;
}

bool WorldScriptHost::MoveClock(ClockTarget target, std::chrono::seconds by, std::string& error) {
  const std::string outOfRange = "the device's clock would leave the years 1900 to 2199";
  if (target == ClockTarget::Device) {
    if (Engine::DeviceTime::MoveDevice(by)) return true;
    error = outOfRange;
    return false;
  }
  // The stand-in follows the device's reference clock; an outside service follows neither.
  const auto serverCannot = [&error](const std::string& why) {
    error = "the server's clock cannot be moved: " + why;
    return false;
  };
  if (!_moveServerClock) return serverCannot("this run has no embedded stand-in service");
  // The callback leaves its reason in error, which serverCannot then reads and overwrites. That
  // works because the new text is put together in full before it is assigned.
  if (target == ClockTarget::Server) return _moveServerClock(by, error) || serverCannot(error);
  std::string why;
  // A move of zero seconds asks whether the server's clock can be moved at all. Asking before the
  // jump means that a refusal leaves the device's clock where it was.
  if (!_moveServerClock(std::chrono::seconds(0), why)) return serverCannot(why);
  if (Engine::DeviceTime::Jump(by)) return true;
  error = outOfRange;
  return false;
}

bool WorldScriptHost::Screenshot(const std::string& file, std::string& error) {
  return TakeScreenshot(_backend, file, error);
}

bool WorldScriptHost::ControlAd(AdAction action, std::string& error) {
  if (!ApplyAdAction(action, error)) return false;
  if (_recorder != nullptr) _recorder->Ad(action);
  return true;
}

bool WorldScriptHost::ApplyAdAction(AdAction action, std::string& error) {
  if (action == AdAction::ShowRewardVideo) {
    if (!_showRewardVideo) {
      error = "this game offers no rewarded video to scripts";
      return false;
    }
    return _showRewardVideo(error);
  }
  const bool finish = action == AdAction::Finish;
  // The cast gives null both when no network is installed and when it is of another kind; either
  // way there is nothing to finish or close.
  auto* network = dynamic_cast<Engine::Services::StandInAdNetwork*>(Engine::Services::PlatformServices::Ads().get());
  if (network == nullptr) {
    error = "no stand-in ad network is installed";
    return false;
  }
  if (!(finish ? network->FinishShow() : network->CloseShow())) {
    error = "no full-screen ad is on show";
    return false;
  }
  return true;
}

bool TakeScreenshot(const std::shared_ptr<Engine::RenderBackend>& frameBackend, const std::string& file,
                    std::string& error) {
  Engine::UISystem* ui = Engine::UISystem::Find();
  // The UI must be drawing to the very backend passed in, because that one is attached again at
  // the end.
  if (ui == nullptr || ui->Backend() == nullptr || ui->Backend() != frameBackend.get()) {
    error = "no renderer is attached, so there is nothing to take a screenshot of";
    return false;
  }
  const std::filesystem::path path(file);
  std::error_code ignored;
  // The error code overload keeps a folder that cannot be made from throwing out of here.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  if (dynamic_cast<Engine::NullBackend*>(ui->Backend()) == nullptr) {
    // A window or offscreen backend: draw what the world holds now and read it back.
    ui->RenderNow();
    // Screenshot returns its error as text, so an empty text means success.
    error = ui->Backend()->Screenshot(file);
    return error.empty();
  }
  // Headless frames are only laid out; software drawing costs tens of milliseconds, so a picture
  // is drawn only when one is asked for, offscreen at the same size.
  const Engine::PixelSize size = frameBackend->PictureSize();
  // No decoded picture is kept: each is released after its last quad, so a screenshot holds
  // about one full-screen picture at a time.
  auto offscreen = std::make_shared<Engine::OffscreenBackend>(size, 0);
  // Checked before attaching, so this way out leaves the UI's backend untouched.
  if (!offscreen->IsReady()) {
    error = "cannot make the offscreen renderer: " + offscreen->Error();
    return false;
  }
  ui->AttachBackend(offscreen);
  ui->RenderNow();
  error = offscreen->Screenshot(file);
  // Must run whether or not the picture was written: otherwise the UI would go on drawing
  // offscreen, and the next screenshot would fail the backend check above.
  ui->AttachBackend(frameBackend);
  return error.empty();
}

}  // namespace App
