/*
 * Writes an SDL surface as a PNG through a temporary file that replaces the target only on
 * success. WritePng opens the file, WriteSurface brings the pixels into a layout libpng takes, and
 * WriteRows drives libpng. The callbacks share one PngWriting: a failure stores its text there and
 * jumps back into WriteRows, which cleans up and returns false. The text then travels up as the
 * returned string, empty on success.
 */
#include "platform/render/PngWriter.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include <png.h>

#include "platform/render/SdlHandles.h"

namespace Engine {
namespace {

// Where libpng writes to and what went wrong, for its callbacks.
struct PngWriting {
  std::FILE* file = nullptr;
  char error[200] = {};
};

// png_error() does not return: it ends in FailPng, so a short write abandons the whole picture.
void WritePngBytes(png_structp png, png_bytep data, png_size_t count) {
  auto& writing = *static_cast<PngWriting*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, count, writing.file) != count) png_error(png, "the disk took only part of the bytes");
}

void FlushPngBytes(png_structp png) { std::fflush(static_cast<PngWriting*>(png_get_io_ptr(png))->file); }

[[noreturn]] void FailPng(png_structp png, png_const_charp message) {
  auto& writing = *static_cast<PngWriting*>(png_get_error_ptr(png));
  // Copied, and cut to 199 characters if longer, because WriteSurface reads it after the writer
  // has been destroyed.
  std::snprintf(writing.error, sizeof writing.error, "%s", message);
  // libpng requires that an error handler does not return; this resumes at the setjmp() in
  // WriteRows.
  png_longjmp(png, 1);
}

// Warnings do not stop the writing; without a handler libpng would print them to stderr.
void IgnorePngWarning(png_structp, png_const_charp) {}

// Rows `pitch` bytes apart, 3 or 4 bytes a pixel. Only what libpng may jump over lives in this
// frame: the pixels and the file are the caller's.
bool WriteRows(PngWriting& writing, const std::uint8_t* pixels, int width, int height, int pitch, bool alpha) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writing, FailPng, IgnorePngWarning);
  if (png == nullptr) {
    std::snprintf(writing.error, sizeof writing.error, "cannot start the PNG writer");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // A failure in a later libpng call lands here with a non-zero setjmp(), so both cases share the
  // cleanup. `png` and `info` are set before setjmp() and not changed before a jump, which keeps
  // their values defined afterwards.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, &writing, WritePngBytes, FlushPngBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Steps by `pitch`, since rows may have spare bytes at their end; the wider type keeps the
    // offset of a tall picture from overflowing int.
    png_write_row(png, pixels + static_cast<std::ptrdiff_t>(y) * pitch);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The surface's pixels as RGBA32 or RGB24 rows, converted when it holds another format.
std::string WriteSurface(SDL_Surface* surface, std::FILE* file) {
  const bool alpha = surface->format->Amask != 0;
  const Uint32 format = alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  // Owns the converted copy until the function returns, as `rows` may point to it.
  Sdl::SurfacePtr converted;
  SDL_Surface* rows = surface;
  if (surface->format->format != format) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, format, 0));
    if (!converted) return std::string("cannot convert the picture: ") + SDL_GetError();
    rows = converted.get();
  }
  // Some surfaces expose their pixels only while locked, so the lock spans the whole of WriteRows.
  if (SDL_MUSTLOCK(rows) && SDL_LockSurface(rows) != 0) return std::string("cannot read the picture: ") + SDL_GetError();
  PngWriting writing{file};
  const bool written = WriteRows(writing, static_cast<const std::uint8_t*>(rows->pixels), rows->w, rows->h, rows->pitch, alpha);
  if (SDL_MUSTLOCK(rows)) SDL_UnlockSurface(rows);
  return written ? std::string() : std::string(writing.error);
}

}  // namespace

std::string WritePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) return "no picture to write";
  if (path.empty()) return "no file name for the PNG";
  // In the same directory as the target, so a rename is enough to put it in place, and a failed
  // write leaves an earlier picture at `path` untouched.
  const std::string temporary = path + ".tmp";
  std::string failure;
  {
    // Closed at the end of this block, before the rename or removal, which Windows refuses for a
    // file opened this way.
    const std::unique_ptr<std::FILE, FileCloser> file{std::fopen(temporary.c_str(), "wb")};
    if (!file) {
      failure = "cannot open it for writing";
    } else {
      failure = WriteSurface(surface, file.get());
      // fwrite() may only have filled the stream's buffer, so a full disk can first show up here.
      if (failure.empty() && std::fflush(file.get()) != 0) failure = "the disk took only part of the bytes";
    }
  }
  std::error_code error;
  if (failure.empty()) std::filesystem::rename(temporary, path, error);
  if (!failure.empty() || error) {
    // A separate code, so the removal does not overwrite the rename's `error` that the message
    // below reports.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return "cannot write \"" + path + "\": " + (failure.empty() ? error.message() : failure);
  }
  return {};
}

}  // namespace Engine
