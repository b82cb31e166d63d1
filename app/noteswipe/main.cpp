// noteswipe: the game. See docs/scripting.md for the command line.
#include "app/noteswipe/EmbeddedServices.h"
#include "app/noteswipe/NoteswipeGame.h"
#include "app/runtime/CommandLine.h"
#include "app/runtime/GameApp.h"

#include <iostream>

int main(int argc, char** argv) {
  auto parsed = App::ParseCommandLine(argc, argv);
  if (auto* exit = std::get_if<App::CommandLineExit>(&parsed)) {
    (exit->status == 0 ? std::cout : std::cerr) << exit->message << '\n';
    return exit->status;
  }
  App::EmbeddedServices services;  // outlives the world, whose requests it answers
  return App::RunGame(std::get<App::RunOptions>(parsed), App::MakeNoteswipeHooks(services));
}
