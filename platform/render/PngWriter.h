// Writes an SDL surface as an 8-bit PNG file through libpng, whole or not at all: the bytes go to
// a temporary file next to the target, which is then renamed over it. A surface with an alpha
// channel is written as RGBA, any other as RGB. Main thread only.
#pragma once

#include <string>

#include <SDL2/SDL.h>

namespace Engine {

// Empty text on success, else what went wrong (the target is left as it was).
std::string WritePng(SDL_Surface* surface, const std::string& path);

}  // namespace Engine
