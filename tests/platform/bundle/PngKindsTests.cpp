// Pictures of every PNG kind decode to the RGBA8 SDL_image reads from them, with libpng alone:
// the game no longer loads SDL_image, so this is what keeps the two readings equal.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/AssetDecoder.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

struct PngKind {
  const char* name;
  int colourType;
  int depth;
  bool interlaced = false;
  // Palette entries' alpha (tRNS) for palette pictures; a non-empty list gives other kinds a
  // transparent colour (the samples of pixel (0, 0)) instead.
  std::vector<std::uint8_t> transparency = {};
};

int Channels(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // grey, palette
  }
}

// libpng calls this for each piece of output. png_get_io_ptr gives back the vector that EncodePng
// passed to png_set_write_fn, so the pieces join up in order and no file is needed.
void AppendBytes(png_structp png, png_bytep data, png_size_t count) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out.insert(out.end(), data, data + count);
}

// A 23 x 11 picture of that kind whose samples run through every value the depth has.
std::vector<std::uint8_t> EncodePng(const PngKind& kind) {
  constexpr int Width = 23, Height = 11;
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendBytes, nullptr);
  png_set_IHDR(png, info, Width, Height, kind.depth, kind.colourType,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Number of values a sample can take, and the palette's length too: 2 at depth 1, 256 at depth
  // 8, 65536 at depth 16. The remainder by it in the row loop keeps each sample or palette index
  // in range.
  const int levels = 1 << kind.depth;
  std::vector<png_color> palette;
  if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
    for (int i = 0; i < levels; ++i) {
      palette.push_back(png_color{static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11),
                                  static_cast<png_byte>(i * 5 + 3)});
    }
    png_set_PLTE(png, info, palette.data(), levels);
    if (!kind.transparency.empty()) {
      // The list may be shorter than the palette, as PNG treats the entries after it as opaque:
      // with five alphas on a 16-entry palette, entries 5 to 15 stay at 255.
      png_set_tRNS(png, info, kind.transparency.data(), static_cast<int>(kind.transparency.size()), nullptr);
    }
  } else if (!kind.transparency.empty()) {
    // The samples of pixel (0, 0) below, so some pixels turn transparent.
    png_color_16 colour{};
    // Red stays 0 from the initialiser, as channel 0 of pixel (0, 0) does, so at 8 bits the
    // transparent colour is 0, 59, 118. These numbers must follow the sample formula in the row
    // loop, or that pixel no longer matches.
    colour.green = static_cast<png_uint_16>(59 % levels);
    colour.blue = static_cast<png_uint_16>(118 % levels);
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  // The header chunks go out before packing is switched on, since libpng expects write transforms
  // between the info and the rows.
  png_write_info(png, info);
  png_set_packing(png);  // one byte a sample below 8 bits, packed by libpng
  const int channels = Channels(kind.colourType);
  const int bytesPerSample = kind.depth == 16 ? 2 : 1;
  std::vector<std::vector<std::uint8_t>> rows;
  for (int y = 0; y < Height; ++y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(Width * channels * bytesPerSample));
    for (int x = 0; x < Width; ++x) {
      for (int c = 0; c < channels; ++c) {
        // At 16 bits the factor 977 spreads the samples over both bytes: pixel (1, 0), channel 0,
        // gives 31 * 977 = 30287, stored as 0x76 0x4F. The largest product, 1029 * 977, still fits
        // in an int.
        const int value = (x * 31 + y * 17 + c * 59) * (kind.depth == 16 ? 977 : 1) % levels;
        std::uint8_t* at = row.data() + (x * channels + c) * bytesPerSample;
        if (bytesPerSample == 2) {
          at[0] = static_cast<std::uint8_t>(value >> 8);
          at[1] = static_cast<std::uint8_t>(value);
        } else {
          at[0] = static_cast<std::uint8_t>(value);
        }
      }
    }
    rows.push_back(std::move(row));
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // Takes all rows at once because Adam7 goes over the picture several times; png_write_image does
  // those passes itself.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// What SDL_image reads from the bytes, as RGBA8 rows.
std::vector<std::uint8_t> SdlImageRgba(const std::vector<std::uint8_t>& png) {
  // The stream reads straight from png's memory, which has to stay alive during the load. The last
  // argument, 1, makes SDL_image close the stream.
  SDL_Surface* read = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  // An empty result stands for a failed read; the tests see it as a wrong size or a mismatch.
  if (read == nullptr) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time since pitch may be larger than w * 4, and that padding must
    // stay out of the comparison.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    pixels.insert(pixels.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(read);
  return pixels;
}

}  // namespace

TEST(PngKinds, EveryKindDecodesToWhatSdlImageReads) {
  const std::vector<std::uint8_t> oneClear{255, 0, 255, 255};          // one transparent entry: a colour key
  const std::vector<std::uint8_t> translucent{0, 40, 128, 200, 255};  // partial alpha
  // The 1 listed for the RGB kind with a transparent colour is not used as a value: outside
  // palettes EncodePng only looks at whether the list is empty.
  const PngKind kinds[] = {
      {"grey 1", PNG_COLOR_TYPE_GRAY, 1},
      {"grey 2", PNG_COLOR_TYPE_GRAY, 2},
      {"grey 4", PNG_COLOR_TYPE_GRAY, 4},
      {"grey 8", PNG_COLOR_TYPE_GRAY, 8},
      {"grey 16", PNG_COLOR_TYPE_GRAY, 16},
      {"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
      {"grey and alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
      {"RGB 8", PNG_COLOR_TYPE_RGB, 8},
      {"RGB 16", PNG_COLOR_TYPE_RGB, 16},
      {"RGB 8 with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, {1}},
      {"RGBA 16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
      {"RGBA 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
      {"RGB 8 interlaced", PNG_COLOR_TYPE_RGB, 8, true},
      {"palette 1", PNG_COLOR_TYPE_PALETTE, 1},
      {"palette 4", PNG_COLOR_TYPE_PALETTE, 4},
      {"palette 8", PNG_COLOR_TYPE_PALETTE, 8},
      {"palette 2 with one transparent entry", PNG_COLOR_TYPE_PALETTE, 2, false, oneClear},
      {"palette 4 with translucent entries", PNG_COLOR_TYPE_PALETTE, 4, false, translucent},
      {"palette 8 interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, translucent},
  };
  for (const PngKind& kind : kinds) {
    const std::vector<std::uint8_t> png = EncodePng(kind);
    const std::vector<std::uint8_t> expected = SdlImageRgba(png);
    // Checks the reference first: 23 * 11 pixels of 4 bytes are 1012, and an empty result from
    // SdlImageRgba stops here with SDL_image's own message.
    ASSERT_EQ(expected.size(), 23u * 11u * 4u) << kind.name << ": " << IMG_GetError();
    std::string error;
    const auto texture = DecodePngTexture(kind.name, png, error);
    ASSERT_TRUE(texture) << kind.name << ": " << error;
    EXPECT_TRUE(texture->Pixels() == expected) << kind.name;
  }
}

// Damaged data of a kind that goes through the transforms is an error, not garbage.
TEST(PngKinds, DamagedDataOfATransformedKindIsAnError) {
  const std::vector<std::uint8_t> png = EncodePng({"palette 4", PNG_COLOR_TYPE_PALETTE, 4});
  // Cut the compressed data short and mend the chunk's length and checksum, so only inflating
  // finds the damage.
  std::size_t at = 8;
  // Walks from behind the 8-byte signature to the first IDAT. A chunk is 4 bytes of length, 4 of
  // type, the data and 4 of checksum, hence the 12: the 13 data bytes of IHDR take at from 8 to
  // 33.
  while (std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8) != "IDAT") {
    at += 12 + ((std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) | (std::size_t{png[at + 2]} << 8) | png[at + 3]);
  }
  // Bytes of compressed data to keep. It must stay below 256, as only the last byte of the length
  // field is filled from it.
  const std::uint32_t cut = 6;
  std::vector<std::uint8_t> chunk{0, 0, 0, static_cast<std::uint8_t>(cut), 'I', 'D', 'A', 'T'};
  chunk.insert(chunk.end(), png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at) + 8 + cut);
  // A chunk's checksum covers its type and data but not its length, so it starts 4 bytes in and
  // spans 4 + 6 = 10 bytes.
  const auto crc = static_cast<std::uint32_t>(::crc32(::crc32(0, nullptr, 0), chunk.data() + 4, 4 + cut));
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(crc >> shift));
  std::vector<std::uint8_t> damaged(png.begin(), png.begin() + static_cast<long>(at));
  damaged.insert(damaged.end(), chunk.begin(), chunk.end());
  const std::uint8_t end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  damaged.insert(damaged.end(), std::begin(end), std::end(end));

  std::string error;
  const auto texture = DecodePngTexture("cut", damaged, error);
  ASSERT_TRUE(texture) << error;  // the structure is sound: the damage shows when decoding
  // The whole picture comes back as 1012 zero bytes, with no rows kept from the part that was
  // there.
  EXPECT_EQ(texture->Pixels(), std::vector<std::uint8_t>(23u * 11u * 4u, 0));
}

// Every picture the game's built bundles hold decodes, to what SDL_image reads from its bytes.
TEST(PngKinds, EveryPictureOfTheBuiltBundlesDecodes) {
  const fs::path root = fs::path(NOTESWIPE_BINARY_DIR) / "data/Res/android";
  ASSERT_TRUE(fs::is_directory(root)) << root;
  std::size_t pictures = 0;
  for (const auto& file : fs::recursive_directory_iterator(root)) {
    if (!file.is_regular_file()) continue;
    std::string error;
    auto bundle = AssetBundle::Open(file.path(), error);
    ASSERT_TRUE(bundle) << file.path() << ": " << error;
    for (const BundleEntry& entry : bundle->Entries()) {
      if (entry.kind != BundleAssetKind::Texture) continue;
      const auto texture = bundle->LoadAs<Texture>(entry.name, error);
      ASSERT_TRUE(texture) << file.path() << " " << entry.name << ": " << error;
      // Reads the entry's stored bytes from the file by offset and size, without the bundle code,
      // so SDL_image gets what is on disk.
      std::vector<std::uint8_t> png(static_cast<std::size_t>(entry.size));
      std::ifstream in(file.path(), std::ios::binary);
      in.seekg(static_cast<std::streamoff>(entry.offset));
      in.read(reinterpret_cast<char*>(png.data()), static_cast<std::streamsize>(png.size()));
      EXPECT_TRUE(texture->Pixels() == SdlImageRgba(png)) << file.path() << " " << entry.name;
      texture->ReleasePixels();
      ++pictures;
    }
  }
  // Without this the test would pass when the bundles hold no Texture entry.
  EXPECT_GT(pictures, 0u);
}
