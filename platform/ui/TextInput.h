// Typed text waiting for the focused input field: SDL text and key events in window runs, or
// pieces queued by the script. The focused field takes it in the Input phase; what no field took
// is dropped at the end of that phase. Main thread only; one per world.
#pragma once

#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace Engine {

struct TextInputEvent {
  enum class Kind { Text, Backspace, Submit } kind = Kind::Text;
  std::string text;
};

class TextInput {
 public:
  static TextInput& Current();

  // SDL_TEXTINPUT, and Backspace / Return key presses; true when taken.
  bool HandleSdlEvent(const SDL_Event& event);
  void Type(std::string_view utf8) { _queue.push_back(TextInputEvent{TextInputEvent::Kind::Text, std::string(utf8)}); }
  void Backspace() { _queue.push_back(TextInputEvent{TextInputEvent::Kind::Backspace, {}}); }
  void Submit() { _queue.push_back(TextInputEvent{TextInputEvent::Kind::Submit, {}}); }

  // Hands over everything queued so far.
  std::vector<TextInputEvent> Take();
  void Clear() { _queue.clear(); }

  // Asks the platform to show its text entry (on-screen keyboard) while a field has focus.
  static void SetPlatformTextEntry(bool on);

 private:
  std::vector<TextInputEvent> _queue;
};

}  // namespace Engine
