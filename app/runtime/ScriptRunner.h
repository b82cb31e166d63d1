// Runs a parsed script one frame at a time: Step() is called before every frame and says
// whether to run it. Commands that span frames (wait, frames, until, the two halves of a tap)
// keep their state here. Failures carry the script line and a message; the caller exits 1.
#pragma once

#include "app/runtime/FrameDriver.h"
#include "app/runtime/ScriptCommand.h"
#include "app/runtime/ScriptHost.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

namespace App {

class ScriptRunner final : public FrameDriver {
 public:
  // `print` writes to out.
  ScriptRunner(Script script, ScriptHost& host, std::ostream& out) : _script(std::move(script)), _host(host), _out(out) {}

  // Carries out every command that needs no frame, then either asks for a frame or ends.
  ScriptStep Step() override;
  // The failure message, "line N: ..." (empty unless Step() returned Failed).
  const std::string& Failure() const override { return _failure; }

 private:
  struct Progress {
    bool started = false;
    double startGameTime = 0;
    double startRealTime = 0;
    int framesLeft = 0;
    int tapStage = 0;  // 0 press next, 1 release next, 2 released (its frame has run)
  };

  // True when the command is done; false when it needs the coming frame.
  bool Execute(const ScriptCommand& command);
  bool Fail(const ScriptCommand& command, const std::string& message);
  std::optional<nlohmann::json> ValueAt(const std::string& pointer);

  Script _script;
  ScriptHost& _host;
  std::ostream& _out;
  std::size_t _next = 0;
  Progress _progress;
  bool _failed = false;
  bool _quit = false;
  std::string _failure;
};

std::string DescribeJson(const nlohmann::json& value);

}  // namespace App
