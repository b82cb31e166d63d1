// The whole game as the runtime runs it: its settings, its start (component registration, the
// embedded stand-ins, the state dump's sections, the start scene) and its hooks for stop, focus,
// scripted videos and outside answers. Shared by the game and the simulator, so both run the
// same code. Main thread only; `services` must outlive every run of the hooks.
#pragma once

#include "app/noteswipe/EmbeddedServices.h"
#include "app/runtime/GameApp.h"

namespace App {

GameHooks MakeNoteswipeHooks(EmbeddedServices& services);

}  // namespace App
