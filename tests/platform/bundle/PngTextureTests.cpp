/*
 * Checks how PNG textures load and decode, using small pictures that SDL_image writes. GradientPng
 * supplies the bytes; Chunks and Png take them apart and put them together again with valid
 * checksums, so a test can damage one thing at a time. LoadFromBundle passes the result through an
 * in-memory bundle, while other tests use a bundle file or call the decoder directly. Loading
 * checks the structure and reads the size, and decoding waits until pixels are asked for, so a
 * fault shows up either as a load error or as transparent pixels with a logged error.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/AssetDecoder.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/bundle/Crc32.h"
#include "platform/log/Log.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A 5 x 3 gradient PNG written by SDL_image, so the checks see real encoder output.
std::vector<std::uint8_t> GradientPng() {
  // Alpha runs from 255 down to 175, so the picture cannot be mistaken for the all-zero fallback.
  // Pixel (4, 2) is 4 * 50, 2 * 100, 77 and 255 - 80, that is 200, 200, 77, 175. One test also
  // relies on a second call giving the same bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32);
  auto* p = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      std::uint8_t* at = p + y * surface->pitch + x * 4;
      at[0] = static_cast<std::uint8_t>(x * 50);
      at[1] = static_cast<std::uint8_t>(y * 100);
      at[2] = 77;
      at[3] = static_cast<std::uint8_t>(255 - x * 20);
    }
  }
  // The process id keeps test processes that run side by side off each other's file.
  const fs::path path = fs::temp_directory_path() / ("noteswipe-png-tests-" + std::to_string(::getpid()) + ".png");
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  fs::remove(path);
  return bytes;
}

// Length and checksum are not kept, since Png works both out again from type and data.
struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
  std::vector<Chunk> chunks;
  // Starts behind the 8-byte signature; 12 bytes are the least a chunk takes, one without data.
  // The input must be a well-formed PNG, as the data is cut out by the length it states.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                               (std::size_t{png[at + 2]} << 8) | std::size_t{png[at + 3]};
    chunks.push_back({std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8),
                      {png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at + 8 + length)}});
    at += 12 + length;
  }
  return chunks;
}

// Writes chunks back with correct lengths and checksums.
std::vector<std::uint8_t> Png(const std::vector<Chunk>& chunks) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto be32 = [&](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  for (const Chunk& chunk : chunks) {
    be32(static_cast<std::uint32_t>(chunk.data.size()));
    // Type and data are joined first because the checksum covers both, but not the length.
    std::vector<std::uint8_t> typeAndData(chunk.type.begin(), chunk.type.end());
    typeAndData.insert(typeAndData.end(), chunk.data.begin(), chunk.data.end());
    png.insert(png.end(), typeAndData.begin(), typeAndData.end());
    be32(Crc32(typeAndData));
  }
  return png;
}

// Unloads the bundle before returning, so callers test a texture that has to manage without it.
// Null means that opening or loading failed, with the reason in error.
std::shared_ptr<const Texture> LoadFromBundle(const std::vector<std::uint8_t>& png, std::string& error) {
  BundleWriter writer;
  writer.Add("pic", BundleAssetKind::Texture, png);
  auto bundle = AssetBundle::FromBytes(writer.Bytes(), "pics", error);
  if (!bundle) return nullptr;
  auto texture = bundle->LoadAs<Texture>("pic", error);
  bundle->Unload();
  return texture;
}

}  // namespace

TEST(PngTexture, IsDecodedOnlyWhenItsPixelsAreWantedAndTheSameEachTime) {
  std::string error;
  const auto texture = LoadFromBundle(GradientPng(), error);
  ASSERT_TRUE(texture) << error;
  // the size comes from the header; nothing is decoded by loading
  EXPECT_EQ(texture->Width(), 5);
  EXPECT_EQ(texture->Height(), 3);
  EXPECT_FALSE(texture->HoldsPixels());

  // A copy, so it outlasts the ReleasePixels below and can be held against the second decode.
  const std::vector<std::uint8_t> first = texture->Pixels();
  ASSERT_EQ(first.size(), 5u * 3u * 4u);
  EXPECT_EQ(texture->PixelAt(4, 2), Color::FromRgba8(200, 200, 77, 175));
  EXPECT_EQ(texture->PixelAt(0, 1), Color::FromRgba8(0, 100, 77, 255));
  // dropped and decoded again from the texture's own bytes, the bundle long gone
  EXPECT_TRUE(texture->ReleasePixels());
  EXPECT_FALSE(texture->HoldsPixels());
  EXPECT_EQ(texture->Pixels(), first);
}

TEST(PngTexture, DamageIsFoundWhenLoadingWithoutDecoding) {
  const std::vector<Chunk> good = Chunks(GradientPng());
  ASSERT_GE(good.size(), 3u);
  ASSERT_EQ(good.front().type, "IHDR");
  ASSERT_EQ(good.back().type, "IEND");
  const auto without = [&](const std::string& type) {
    std::vector<Chunk> chunks;
    for (const Chunk& chunk : good) {
      if (chunk.type != type) chunks.push_back(chunk);
    }
    return Png(chunks);
  };
  // at counts from the start of the header data: width 0 to 3, height 4 to 7, depth 8, colour type
  // 9, compression 10, filter 11. Setting byte 3 to 0 turns width 5 into 0. Png renews the
  // checksum, so the value itself is what gets refused.
  const auto changedHeader = [&](std::size_t at, std::uint8_t value) {
    std::vector<Chunk> chunks = good;
    chunks.front().data[at] = value;
    return Png(chunks);
  };
  std::vector<std::uint8_t> flippedData = Png(good);
  // The last 12 bytes are the end chunk and the 4 before them the data chunk's checksum, so 20
  // from the end falls on the first of the last 4 data bytes.
  flippedData[flippedData.size() - 20] ^= 0x10;  // inside the last data chunk, its checksum now wrong
  std::vector<std::uint8_t> noEnd = Png(good);
  noEnd.resize(noEnd.size() - 12);

  const struct {
    const char* what;
    std::vector<std::uint8_t> png;
    const char* error;
  } cases[] = {
      {"no end chunk", noEnd, "truncated"},
      {"no data chunk", without("IDAT"), "no image data"},
      {"no header chunk", without("IHDR"), "no header chunk first"},
      {"a flipped data bit", flippedData, "checksum mismatch"},
      {"zero width", changedHeader(3, 0), "no pixels"},
      {"bit depth 3", changedHeader(8, 3), "unsupported pixel format"},
      {"colour type 5", changedHeader(9, 5), "unsupported pixel format"},
      {"an unknown filter method", changedHeader(11, 1), "unsupported pixel format"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadFromBundle(c.png, error)) << c.what;
    EXPECT_NE(error.find("texture \"pic\""), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

TEST(PngTexture, ImageDataThatCannotBeInflatedReadsAsTransparentWithALoggedError) {
  std::vector<Chunk> chunks = Chunks(GradientPng());
  for (Chunk& chunk : chunks) {
    // 0xAB cannot begin a zlib stream: its low four bits are 11, where deflate needs 8. Inflating
    // therefore fails at once, while loading still finds the structure sound.
    if (chunk.type == "IDAT") chunk.data.assign(chunk.data.size(), 0xAB);  // checksums stay right
  }
  std::string error;
  const auto texture = DecodePngTexture("garbled", Png(chunks), error);
  ASSERT_TRUE(texture) << error;
  // Cleared after loading and before Pixels(), which does the decoding, so the error found below
  // comes from that decode.
  Log::ClearRecent();
  EXPECT_EQ(texture->Pixels(), std::vector<std::uint8_t>(5u * 3u * 4u, 0));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "texture \"garbled\" cannot be decoded")) << error;
}

// A picture of a bundle file keeps only where its bytes are: each decode reads them again, and a
// file changed under it gives the logged decode error (transparent pixels) rather than another picture.
TEST(PngTexture, APictureFromABundleFileIsReadAgainForEachDecodeAndRefusesAChangedFile) {
  const fs::path file = fs::temp_directory_path() / ("noteswipe-png-file-" + std::to_string(::getpid()) + ".bundle");
  BundleWriter writer;
  writer.Add("pic", BundleAssetKind::Texture, GradientPng());
  ASSERT_EQ(writer.Write(file), "");
  std::string error;
  auto bundle = AssetBundle::Open(file, error);
  ASSERT_TRUE(bundle) << error;
  const auto texture = bundle->LoadAs<Texture>("pic", error);
  // From here on the texture has to find its bytes in the file without the bundle's help.
  bundle->Unload();
  ASSERT_TRUE(texture) << error;
  EXPECT_FALSE(texture->HoldsPixels());
  EXPECT_EQ(texture->PixelAt(4, 2), Color::FromRgba8(200, 200, 77, 175));
  const std::vector<std::uint8_t> first = texture->Pixels();
  texture->ReleasePixels();
  EXPECT_EQ(texture->Pixels(), first);

  // The same entry with one pixel changed: same size and place in the file, other bytes.
  std::vector<std::uint8_t> bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::vector<std::uint8_t> png = GradientPng();
  // Finds the picture by its bytes, which works because the bundle stores the PNG unchanged and
  // GradientPng gives the same bytes again.
  const auto at = std::search(bytes.begin(), bytes.end(), png.begin(), png.end());
  ASSERT_NE(at, bytes.end());
  at[static_cast<long>(png.size()) - 20] ^= 0x40;  // inside the image data
  {
    // The block closes the stream, so the bytes are written out before the texture reads the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Without this the pixels already held would be returned and the changed file not read.
  texture->ReleasePixels();
  Log::ClearRecent();
  EXPECT_EQ(texture->Pixels(), std::vector<std::uint8_t>(5u * 3u * 4u, 0));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "changed since it was loaded"));

  fs::remove(file);
  texture->ReleasePixels();
  EXPECT_EQ(texture->Pixels(), std::vector<std::uint8_t>(5u * 3u * 4u, 0));  // gone: the same fallback
}

// Every kind of PNG decodes to the RGBA8 that SDL_image reads from it: plain RGBA8 files by
// libpng directly, the others through SDL_image.
TEST(PngTexture, DecodesToWhatSdlImageReads) {
  struct Kind {
    Uint32 format;
    std::uint8_t colourType;  // what the writer makes of that surface
  };
  for (const Kind& kind : {Kind{SDL_PIXELFORMAT_RGBA32, 6}, Kind{SDL_PIXELFORMAT_RGB24, 2}}) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, kind.format);
    auto* p = static_cast<std::uint8_t*>(surface->pixels);
    // Fills whole rows, any padding included, with a pattern that varies from byte to byte: byte 1
    // is 7919 >> 3 = 989, stored as 221.
    for (int i = 0; i < surface->pitch * surface->h; ++i) p[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
    const fs::path path = fs::temp_directory_path() / ("noteswipe-png-kind-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0);
    SDL_FreeSurface(surface);
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(png.size(), 26u);
    // Byte 25 is the colour type: 8 bytes of signature, 4 of length, 4 of type, then 9 into the
    // header data. The check shows that the writer made the kind this round is meant to test.
    EXPECT_EQ(png[25], kind.colourType);

    SDL_Surface* read = IMG_Load(path.string().c_str());
    ASSERT_NE(read, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<std::uint8_t> expected;
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      expected.insert(expected.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(read);
    fs::remove(path);

    std::string error;
    const auto texture = DecodePngTexture("kind", png, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_TRUE(texture->Pixels() == expected) << "colour type " << int{kind.colourType};
  }
}
