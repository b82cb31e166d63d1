// Something that drives a headless run frame by frame: a script, or a simulated player. Step()
// is called before every frame and says whether to run it; Failure() says why it failed. Main
// thread only.
#pragma once

#include <string>

namespace App {

enum class ScriptStep { RunFrame, Finished, Failed };

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  virtual ScriptStep Step() = 0;
  // "line N: ..." for a script; empty unless Step() returned Failed.
  virtual const std::string& Failure() const = 0;
};

}  // namespace App
