/*
 * Collects typed text, Backspace and Submit in arrival order until Take hands over the whole
 * batch. Key presses other than Backspace and the two Enter keys return false.
 */
#include "platform/ui/TextInput.h"

#include <SDL.h>

#include "platform/engine/World.h"
#include "platform/ui/UISystem.h"

namespace Engine {

TextInput& TextInput::Current() {
  // The UI system's Input hook is what clears untaken typing, so it has to exist before the queue
  // is used.
  UISystem::Ensure();
  return World::Current().Service<TextInput>();
}

bool TextInput::HandleSdlEvent(const SDL_Event& event) {
  if (event.type == SDL_TEXTINPUT) {
    Type(event.text.text);
    return true;
  }
  if (event.type == SDL_KEYDOWN) {
    switch (event.key.keysym.sym) {
      case SDLK_BACKSPACE:
        Backspace();
        return true;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        Submit();
        return true;
      default:
        return false;
    }
  }
  return false;
}

std::vector<TextInputEvent> TextInput::Take() {
  std::vector<TextInputEvent> taken;
  // The swap empties the queue as it hands it over, so no event is taken twice.
  taken.swap(_queue);
  return taken;
}

void TextInput::SetPlatformTextEntry(bool on) {
  // Only a window run has a platform text entry; headless runs get their text from the script.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace Engine
