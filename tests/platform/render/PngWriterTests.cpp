// PNG files written with libpng: the same bytes SDL_image's writer made for the game's surfaces
// (so screenshots stay byte for byte what they were), read back as written, whole or not at all.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/PngWriter.h"
#include "platform/render/SdlHandles.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> WrittenBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 41 x 29 picture in `format` with every channel varied (alpha too, where it has one).
Sdl::SurfacePtr VariedSurface(Uint32 format) {
  Sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 41, 29, 32, format)};
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 pixel = SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 9),
                                       static_cast<Uint8>((x * y) % 251), static_cast<Uint8>(255 - x * 3));
      auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
      SDL_memcpy(row + x * surface->format->BytesPerPixel, &pixel, surface->format->BytesPerPixel);
    }
  }
  return surface;
}

// RGBA8 rows of a surface, as SDL converts it.
std::vector<std::uint8_t> SurfaceRgba(SDL_Surface* surface) {
  Sdl::SurfacePtr rgba{SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)};
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    pixels.insert(pixels.end(), row, row + rgba->w * 4);
  }
  return pixels;
}

}  // namespace

class PngWriterTest : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(_folder); }
  void TearDown() override { fs::remove_all(_folder); }
  fs::path _folder = fs::temp_directory_path() / ("noteswipe-png-writer-" + std::to_string(::getpid()));
};

TEST_F(PngWriterTest, WritesWhatSdlImageWroteAndReadsBackAsWritten) {
  struct Case {
    const char* name;
    Uint32 format;
    std::uint8_t colourType;  // in the file's header
  };
  for (const Case& c : {Case{"RGBA32 (the screenshots')", SDL_PIXELFORMAT_RGBA32, 6},
                        Case{"ARGB8888", SDL_PIXELFORMAT_ARGB8888, 6}, Case{"RGB24", SDL_PIXELFORMAT_RGB24, 2},
                        Case{"RGB888", SDL_PIXELFORMAT_RGB888, 2}}) {
    Sdl::SurfacePtr surface = VariedSurface(c.format);
    const fs::path ours = _folder / "ours.png", theirs = _folder / "theirs.png";
    ASSERT_EQ(WritePng(surface.get(), ours.string()), "") << c.name;
    ASSERT_EQ(IMG_SavePNG(surface.get(), theirs.string().c_str()), 0) << c.name;
    const std::vector<std::uint8_t> bytes = WrittenBytes(ours);
    ASSERT_GT(bytes.size(), 26u) << c.name;
    EXPECT_EQ(bytes[25], c.colourType) << c.name;
    EXPECT_TRUE(bytes == WrittenBytes(theirs)) << c.name;

    Sdl::SurfacePtr read{IMG_Load(ours.string().c_str())};
    ASSERT_TRUE(read) << c.name << ": " << IMG_GetError();
    EXPECT_TRUE(SurfaceRgba(read.get()) == SurfaceRgba(surface.get())) << c.name;
    EXPECT_FALSE(fs::exists(ours.string() + ".tmp")) << c.name;
  }
}

TEST_F(PngWriterTest, AFailedWriteLeavesTheTargetAsItWas) {
  Sdl::SurfacePtr surface = VariedSurface(SDL_PIXELFORMAT_RGBA32);
  const fs::path target = _folder / "shot.png";
  { std::ofstream(target) << "before"; }
  // The temporary file's place is taken by a folder, so nothing can be written there.
  fs::create_directories(target.string() + ".tmp");
  const std::string error = WritePng(surface.get(), target.string());
  EXPECT_NE(error.find("cannot write \"" + target.string() + "\""), std::string::npos) << error;
  EXPECT_EQ(WrittenBytes(target), (std::vector<std::uint8_t>{'b', 'e', 'f', 'o', 'r', 'e'}));

  EXPECT_EQ(WritePng(nullptr, target.string()), "no picture to write");
  EXPECT_EQ(WritePng(surface.get(), ""), "no file name for the PNG");
  EXPECT_NE(WritePng(surface.get(), (_folder / "missing/shot.png").string()), "");
}
