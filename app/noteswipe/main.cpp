// noteswipe: the game. See docs/scripting.md for the command line.
#include "app/noteswipe/EmbeddedServices.h"
#include "app/noteswipe/NoteswipeGame.h"
#include "app/runtime/CommandLine.h"
#include "app/runtime/GameApp.h"

#include <malloc.h>

#include <iostream>

// GnuTLS comes in only as a dependency of libcurl's RTMP and LDAP backends (the game's TLS is
// OpenSSL's), and both call gnutls_global_init themselves before they use it. Left alone, its
// library constructor initialises it at load anyway: about 0.7 MB of its code and ASN.1 tables
// resident for nothing. The constructor asks this function first (GnuTLS's own way to skip
// that, its GNUTLS_SKIP_GLOBAL_INIT); the executable exports it so it takes the library's place.
extern "C" int _gnutls_global_init_skip() { return 1; }

int main(int argc, char** argv) {
  // Blocks of 128 KB and more (decoded pictures, bundles being read, a screenshot's picture) get
  // pages of their own that go back to the system when freed. Left alone, glibc raises that
  // threshold after the first such block is freed and keeps later ones in its heap, where their
  // pages stay resident: a headless minute then peaks about 5 MB higher.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // The game's few threads share one heap: an arena per thread (the screenshot rasteriser's
  // workers, the stand-ins') costs a few hundred KB of touched pages each and they seldom
  // allocate at once.
  mallopt(M_ARENA_MAX, 1);
  auto parsed = App::ParseCommandLine(argc, argv);
  if (auto* exit = std::get_if<App::CommandLineExit>(&parsed)) {
    (exit->status == 0 ? std::cout : std::cerr) << exit->message << '\n';
    return exit->status;
  }
  App::EmbeddedServices services;  // outlives the world, whose requests it answers
  return App::RunGame(std::get<App::RunOptions>(parsed), App::MakeNoteswipeHooks(services));
}
