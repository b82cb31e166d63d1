/*
 * Checks entry bytes when they are loaded and puts off the costly PNG decoding. DecodeAsset picks
 * the decoder by kind; for a texture, CheckPng supplies the size and a pixel source is attached
 * that can produce the pixels later. The two sources differ in where the PNG bytes come from, a
 * copy in memory or the bundle file, and both end in DecodePng. That allocates the buffer and runs
 * ReadPng, whose libpng callbacks share one PngReading for input position and error text. The size
 * found by CheckPng must match what libpng reports, or the decode fails.
 */
#include "platform/bundle/AssetDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <png.h>

#include "platform/bundle/Crc32.h"

namespace Engine {

namespace {

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Big-endian, as PNG stores its numbers: 00 00 01 02 gives 258. The caller makes sure that four
// bytes exist at that position.
std::uint32_t Be32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

// Which bit depths go with a colour type: a palette picture (3) may have 4 bits but not 16, and
// RGB (2) may have 8 but not 4.
bool IsPngDepth(std::uint8_t colourType, std::uint8_t depth) {
  switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

// Checks a PNG file's structure without inflating it: the signature, a sane header chunk first,
// every chunk's checksum, at least one image data chunk and the end chunk. Gives the size, or
// nothing and error set.
std::optional<std::pair<int, int>> CheckPng(const std::string& name, std::span<const std::uint8_t> bytes,
                                            std::string& error) {
  const auto fail = [&](const std::string& why) {
    error = "texture \"" + name + "\" " + why;
    return std::nullopt;
  };
  if (bytes.size() < sizeof PngSignature || std::memcmp(bytes.data(), PngSignature, sizeof PngSignature) != 0) {
    return fail("is not a PNG file");
  }
  std::size_t at = sizeof PngSignature;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool sawData = false;
  for (int chunk = 0;; ++chunk) {
    // A chunk has 12 bytes besides its data: length, type and checksum, 4 each. The position never
    // passes the end, so the subtraction cannot wrap.
    if (bytes.size() - at < 12) return fail("cannot be decoded: the file ends inside a chunk (truncated?)");
    const std::uint32_t length = Be32(bytes, at);
    if (length > bytes.size() - at - 12) return fail("cannot be decoded: a chunk runs past the end (truncated?)");
    // The checksum covers type and data but not the length. For a header chunk at 8 with length
    // 13, this span is bytes 12 to 28, the checksum is at 29 and the next chunk at 33.
    const auto typeAndData = bytes.subspan(at + 4, 4 + std::size_t{length});
    // Worked out here but judged further down, so a wrong first chunk or an oversized picture is
    // named as such even when the checksum fails too.
    const bool intact = Crc32(typeAndData) == Be32(bytes, at + 8 + length);
    const std::string_view type(reinterpret_cast<const char*>(typeAndData.data()), 4);
    const auto data = typeAndData.subspan(4);
    if (chunk == 0) {
      if (type != "IHDR" || length != 13) return fail("cannot be decoded: no header chunk first");
      width = Be32(data, 0);
      height = Be32(data, 4);
      // Refuse absurd sizes before anything allocates for them.
      if (width > MaxTextureSide || height > MaxTextureSide) {
        return fail("is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                    std::to_string(MaxTextureSide) + " on a side");
      }
    }
    if (!intact) return fail("cannot be decoded: checksum mismatch in a " + std::string(type) + " chunk");
    if (chunk == 0) {
      if (width == 0 || height == 0) return fail("cannot be decoded: it has no pixels");
      // Bytes 8 to 12 hold depth, colour type, compression, filter and interlace method. The
      // length test above guarantees that they exist; interlace may be 0 or 1.
      if (!IsPngDepth(data[9], data[8]) || data[10] != 0 || data[11] != 0 || data[12] > 1) {
        return fail("cannot be decoded: unsupported pixel format");
      }
    } else if (type == "IDAT") {
      sawData = true;
    } else if (type == "IEND") {
      if (!sawData) return fail("cannot be decoded: no image data");
      // The walk stops at the end chunk, so bytes after it are not looked at.
      return std::pair{static_cast<int>(width), static_cast<int>(height)};
    }
    // Each turn moves on by at least 12 bytes, so the loop ends even on a file of empty chunks.
    at += 12 + std::size_t{length};
  }
}

// Where libpng reads from and what went wrong, for its callbacks.
struct PngReading {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  char error[200] = {};
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
  auto& reading = *static_cast<PngReading*>(png_get_io_ptr(png));
  // png_error does not return: it goes through FailPng and jumps out, so the copy below runs only
  // when enough bytes are left.
  if (count > reading.bytes.size() - reading.at) png_error(png, "the file ends early");
  std::memcpy(out, reading.bytes.data() + reading.at, count);
  reading.at += count;
}

// libpng requires that its error handler does not return. The message is copied into PngReading,
// which belongs to the caller and so outlives the jump; text beyond 199 characters is cut.
[[noreturn]] void FailPng(png_structp png, png_const_charp message) {
  auto& reading = *static_cast<PngReading*>(png_get_error_ptr(png));
  std::snprintf(reading.error, sizeof reading.error, "%s", message);
  png_longjmp(png, 1);
}

// Passed in so that libpng does not use its default handler, which prints warnings.
void IgnorePngWarning(png_structp, png_const_charp) {}

// Any kind through libpng's transforms, to the RGBA8 SDL_image gives for it: palettes and low
// bit depths expanded, a transparency chunk as alpha, 16-bit samples cut to their high byte,
// grey as RGB, opaque alpha added, interlacing undone (each pass read over the rows before). For
// a plain 8-bit RGBA picture (all the bundles' own) none of them applies: its rows go straight
// into the pixels. Only what libpng may jump over lives in this frame: the pixels are the caller's.
bool ReadPng(PngReading& reading, std::vector<std::uint8_t>& pixels) {
  // The reading goes in as the error pointer, where FailPng finds it; png_set_read_fn later gives
  // the same object to ReadPngBytes.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, FailPng, IgnorePngWarning);
  if (png == nullptr) {
    std::snprintf(reading.error, sizeof reading.error, "cannot start the PNG reader");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // An error raised by a later libpng call comes back here with a non-zero value, so this branch
  // is the single clean-up for failures. info is not changed after setjmp, which keeps its value
  // defined after the jump.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    return false;
  }
  png_set_read_fn(png, &reading, ReadPngBytes);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  // A transparency chunk can accompany palette, grey or RGB pictures, so this asks for the chunk
  // and not for a colour type.
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // leaves a picture that has alpha as it is
  const int passes = png_set_interlace_handling(png);
  // Applies the transforms chosen above to the info, so the row size tested next is that of the
  // output and not of the file.
  png_read_update_info(png, info);
  // Guards the row writes below: each puts width * 4 bytes into a buffer sized from CheckPng's
  // result. A 100 x 50 picture needs rows of 400 bytes and 20000 bytes in all.
  if (png_get_rowbytes(png, info) != std::size_t{width} * 4 || pixels.size() != std::size_t{width} * std::size_t{height} * 4) {
    png_error(png, "not the picture its header says");
  }
  // One pass for a plain picture and seven for an interlaced one. The passes must share the same
  // rows, as each fills in pixels that the earlier ones left out.
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, pixels.data() + std::size_t{y} * width * 4, nullptr);
  }
  // Reads on to the end chunk; an error raised here still fails the picture, although its rows are
  // complete.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// RGBA8 pixels of a PNG whose header said width x height.
std::vector<std::uint8_t> DecodePng(std::span<const std::uint8_t> bytes, int width, int height, std::string& error) {
  // Sized in std::size_t, as the product is taken before libpng has confirmed the picture's size.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  PngReading reading{bytes};
  if (ReadPng(reading, pixels)) return pixels;
  error = reading.error;
  return {};
}

// The PNG's own bytes, kept and decoded whenever the pixels are wanted.
class PngPixelSource final : public PixelSource {
 public:
  // Copies the bytes, because the span passed in may view a bundle that is unloaded before the
  // pixels are wanted.
  PngPixelSource(std::span<const std::uint8_t> bytes, int width, int height)
      : _bytes(bytes.begin(), bytes.end()), _width(width), _height(height) {}

  // Keeps no pixels: each call decodes the whole picture again.
  std::vector<std::uint8_t> Decode(std::string& error) const override { return DecodePng(_bytes, _width, _height, error); }

 private:
  std::vector<std::uint8_t> _bytes;
  int _width;
  int _height;
};

// A bundle entry read again from its file whenever the pixels are wanted, so the PNG bytes are
// not held meanwhile. Bytes that no longer match the entry's checksum are refused.
class BundleFilePixelSource final : public PixelSource {
 public:
  BundleFilePixelSource(BundleFileSpan span, int width, int height)
      : _span(std::move(span)), _width(width), _height(height) {}

  std::vector<std::uint8_t> Decode(std::string& error) const override {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(_span.size));
    std::ifstream in(_span.file, std::ios::binary);
    // A failed open or seek is not tested here; it leaves the stream in a failed state, which the
    // test after the read catches.
    in.seekg(static_cast<std::streamoff>(_span.offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || static_cast<std::size_t>(in.gcount()) != bytes.size()) {
      error = "cannot read it again from " + _span.file.string();
      return {};
    }
    // Has to come before decoding: the width and height were taken from the bytes that had this
    // checksum.
    if (Crc32(bytes) != _span.checksum) {
      error = _span.file.string() + " changed since it was loaded (checksum mismatch)";
      return {};
    }
    return DecodePng(bytes, _width, _height, error);
  }

 private:
  BundleFileSpan _span;
  int _width;
  int _height;
};

}  // namespace

std::shared_ptr<const Texture> DecodePngTexture(const std::string& name, std::span<const std::uint8_t> bytes,
                                                std::string& error) {
  const auto size = CheckPng(name, bytes, error);
  if (!size) return nullptr;
  return std::make_shared<const Texture>(name, size->first, size->second,
                                         std::make_shared<const PngPixelSource>(bytes, size->first, size->second));
}

std::shared_ptr<const Texture> DecodePngTexture(const std::string& name, std::span<const std::uint8_t> bytes,
                                                BundleFileSpan from, std::string& error) {
  // The bytes serve only this check and are not kept; from must describe the same entry, since
  // later decodes read from there.
  const auto size = CheckPng(name, bytes, error);
  if (!size) return nullptr;
  return std::make_shared<const Texture>(
      name, size->first, size->second, std::make_shared<const BundleFilePixelSource>(std::move(from), size->first, size->second));
}

std::shared_ptr<const Material> DecodeMaterial(const std::string& name, std::string_view json, std::string& error) {
  // The last argument turns exceptions off: bad JSON gives a discarded value, which is not an
  // object and fails the next test.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) {
    error = "material \"" + name + "\" is not a JSON object";
    return nullptr;
  }
  MaterialKind kind = MaterialKind::Default;
  if (const auto it = doc.find("kind"); it != doc.end()) {
    // The key may be missing, which leaves Default. A value that is not a string, such as 1,
    // equals neither name and is refused.
    if (*it == "Grey") {
      kind = MaterialKind::Grey;
    } else if (*it != "Default") {
      error = "material \"" + name + "\": unknown kind " + it->dump() + " (Default or Grey)";
      return nullptr;
    }
  }
  Color color = Color::White();
  if (const auto it = doc.find("color"); it != doc.end()) {
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    const auto parsed = it->is_string() ? Color::FromHex(it->get<std::string>()) : std::nullopt;
    if (!parsed) {
      error = "material \"" + name + "\": color must be \"#RRGGBB\" or \"#RRGGBBAA\"";
      return nullptr;
    }
    color = *parsed;
  }
  return std::make_shared<const Material>(name, kind, color);
}

std::shared_ptr<const Asset> DecodeAsset(const std::string& name, BundleAssetKind kind,
                                         std::span<const std::uint8_t> bytes, std::string& error) {
  // A view and not a copy: it is good only during this call, so the Text case builds its own
  // string.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  switch (kind) {
    case BundleAssetKind::Template: {
      std::string parseError;
      // A failed parse leaves asset null, and that null is returned after the template's name is
      // put before the parser's message.
      auto asset = TemplateAsset::Parse(name, text, parseError);
      if (!asset) error = "template \"" + name + "\": " + parseError;
      return asset;
    }
    // This overload keeps the PNG bytes in memory; a bundle opened from a file calls the other one
    // itself and does not come here for textures.
    case BundleAssetKind::Texture: return DecodePngTexture(name, bytes, error);
    case BundleAssetKind::Material: return DecodeMaterial(name, text, error);
    case BundleAssetKind::Text: return std::make_shared<const TextAsset>(name, std::string(text));
  }
  // Reached only by a value outside the four cases, for instance one cast from a number.
  error = "unknown asset kind";
  return nullptr;
}

}  // namespace Engine
