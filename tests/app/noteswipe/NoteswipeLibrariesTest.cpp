// What the game's executable loads, read from the dynamic linker itself: libraries it does not
// use are neither loaded nor initialised, since each one's code and tables stay resident for the
// whole session.
#include "../support/ProcessFolder.h"

#include <string>

namespace App::Testing {
namespace {

// The libraries the game loads, one a line, as the dynamic linker lists them.
std::string LoadedLibraries() {
  return RunCommand(std::string("LD_TRACE_LOADED_OBJECTS=1 ") + NOTESWIPE_GAME_EXE + " 2>&1").output;
}

TEST(NoteswipeLibraries, ThePictureFormatLibrariesAreNotLoadedButEveryFeaturesAre) {
  const std::string loaded = LoadedLibraries();
  ASSERT_NE(loaded.find("libc.so"), std::string::npos) << loaded;
  // Pictures decode and screenshots encode with libpng: SDL_image and the JPEG, TIFF and WebP
  // readers it brings would be dead weight.
  for (const char* unused : {"libSDL2_image", "libjpeg", "libtiff", "libwebp"}) {
    EXPECT_EQ(loaded.find(unused), std::string::npos) << unused << " is loaded:\n" << loaded;
  }
  for (const char* used : {"libSDL2-2.0", "libSDL2_ttf", "libpng16", "libcurl", "libssl", "libcrypto", "libsqlite3"}) {
    EXPECT_NE(loaded.find(used), std::string::npos) << used << " is not loaded:\n" << loaded;
  }
}

// GnuTLS is loaded for libcurl's RTMP and LDAP backends only; its load-time initialisation asks
// the executable whether to skip itself, which needs the answer exported from the executable.
TEST(NoteswipeLibraries, GnutlsAsksTheGameWhetherToInitialiseAtLoad) {
  const ProcessRun run = RunCommand(std::string("LD_DEBUG=bindings ") + NOTESWIPE_GAME_EXE + " --help 2>&1 >/dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string game = std::string(NOTESWIPE_GAME_EXE);
  const std::size_t binding = run.output.find("`_gnutls_global_init_skip'");
  ASSERT_NE(binding, std::string::npos) << "GnuTLS no longer asks (is it still loaded?)";
  const std::size_t lineStart = run.output.rfind('\n', binding) + 1;
  const std::string line = run.output.substr(lineStart, binding - lineStart);
  EXPECT_NE(line.find("libgnutls"), std::string::npos) << line;
  EXPECT_NE(line.find(" to " + game + " "), std::string::npos) << line;
}

}  // namespace
}  // namespace App::Testing
