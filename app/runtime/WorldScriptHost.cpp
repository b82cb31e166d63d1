#include "app/runtime/WorldScriptHost.h"

#include "platform/engine/Time.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/UIScript.h"
#include "platform/ui/UISystem.h"

#include <filesystem>

namespace App {

nlohmann::json WorldScriptHost::DumpState() { return _dump.Build(Engine::Time::FrameCount(), Engine::Time::ScaledTime()); }

double WorldScriptHost::GameTime() { return Engine::Time::ScaledTime(); }

double WorldScriptHost::RealTime() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

bool WorldScriptHost::PointerAtTarget(const std::string& target, bool release, std::string& error) {
  return Engine::UIScript::PointerAtTarget(target, release, error);
}

void WorldScriptHost::PointerAt(float x, float y, bool release) { Engine::UIScript::PointerAtReference(x, y, release); }

bool WorldScriptHost::TypeInto(const std::string& target, const std::string& text, std::string& error) {
  return Engine::UIScript::TypeInto(target, text, error);
}

bool WorldScriptHost::Screenshot(const std::string& file, std::string& error) { return TakeScreenshot(file, error); }

bool TakeScreenshot(const std::string& file, std::string& error) {
  Engine::UISystem* ui = Engine::UISystem::Find();
  Engine::RenderBackend* backend = ui != nullptr ? ui->Backend() : nullptr;
  if (backend == nullptr) {
    error = "no renderer is attached, so there is nothing to take a screenshot of";
    return false;
  }
  const std::filesystem::path path(file);
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  // Draw what the world holds now, so a screenshot right after a change shows it.
  ui->RenderNow();
  error = backend->Screenshot(file);
  return error.empty();
}

}  // namespace App
