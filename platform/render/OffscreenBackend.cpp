/*
 * Draws lists into a memory surface and records, per texture id, when each decodable picture was
 * last used and how many bytes it takes. Submit notes the whole list first, then either draws it
 * at once, if its pictures fit the budget, or in runs that release each picture after its last
 * quad. EndFrame trims what is still decoded. BeginFrame advances the frame number that decides
 * which pictures are oldest, so it belongs before the frame's lists.
 */
#include "platform/render/OffscreenBackend.h"

#include <algorithm>

#include "platform/engine/Assets.h"
#include "platform/log/Log.h"
#include "platform/render/PngWriter.h"

namespace Engine {
namespace {

// Four bytes a pixel, widened before multiplying so that large sides do not overflow int.
std::size_t PixelBytes(const Texture& texture) {
  return static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * 4;
}

}  // namespace

OffscreenBackend::OffscreenBackend(PixelSize size, std::size_t decodedBudget)
    : _size(size), _decodedBudget(decodedBudget) {
  if (size.width <= 0 || size.height <= 0) {
    _error = "offscreen picture size must be positive";
  } else {
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!_surface) _error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
  }
  if (!_error.empty()) Log::Error("render: " + _error);
}

OffscreenBackend::~OffscreenBackend() {
  // The records hold weak pointers, so a texture may already be gone by now.
  for (const auto& [id, drawn] : _drawn) {
    if (const auto texture = drawn.texture.lock()) texture->ReleasePixels();
  }
}

PixelTarget OffscreenBackend::Target() const {
  if (!_surface) return {};
  return PixelTarget{static_cast<std::uint8_t*>(_surface->pixels), _surface->w, _surface->h, _surface->pitch};
}

void OffscreenBackend::BeginFrame(Color clear) {
  ++_frame;
  if (_surface) SoftwareRasterizer::Clear(Target(), clear);
}

void OffscreenBackend::Submit(const DrawList& list) {
  if (!_surface) return;
  const std::size_t wanted = NoteDrawn(list);
  // With a budget of 48 MiB and a list that wants 30, pictures of earlier lists may keep 18.
  if (wanted <= _decodedBudget) {
    // Room is made by releasing pictures of earlier lists, least recently drawn first.
    ReleaseOldest(_decodedBudget - wanted, _submit);
    _rasterizer.Draw(list, Target());
  } else {
    // This list alone exceeds the budget, so nothing from earlier lists may stay decoded.
    ReleaseOldest(0, _submit);
    DrawReleasingPictures(list);
  }
}

std::string OffscreenBackend::Screenshot(const std::string& path) {
  if (!_surface) return _error;
  return WritePng(_surface.get(), path);
}

std::size_t OffscreenBackend::NoteDrawn(const DrawList& list) {
  // Numbers start at 1, so a new record's 0 never matches the current submission, and EndFrame can
  // pass 0 to spare no picture.
  const std::uint64_t submit = ++_submit;
  std::size_t wanted = 0;
  const auto& quads = list.Quads();
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const auto& texture = quads[i].texture;
    if (!texture || !texture->Decodable()) continue;
    Drawn& drawn = _drawn[texture->Id()];
    // A record just created has an empty weak pointer, which counts as expired, so a first
    // sighting and a vanished texture are both set up here.
    if (drawn.texture.expired()) drawn = Drawn{texture, PixelBytes(*texture)};
    // Counts a picture once, however many quads of the list show it.
    if (drawn.lastSubmit != submit) wanted += drawn.bytes;
    drawn.lastFrame = _frame;
    drawn.lastSubmit = submit;
    // Each quad overwrites this, leaving the index of the picture's last one.
    drawn.lastQuad = i;
  }
  return wanted;
}

void OffscreenBackend::DrawReleasingPictures(const DrawList& list) {
  const auto& quads = list.Quads();
  _run.Clear();
  for (std::size_t i = 0; i < quads.size(); ++i) {
    _run.Add(quads[i]);
    const auto& texture = quads[i].texture;
    // at() relies on NoteDrawn having recorded this same list; `lastQuad` tells whether a later
    // quad still needs the picture.
    if (!texture || !texture->Decodable() || _drawn.at(texture->Id()).lastQuad != i) continue;
    _rasterizer.Draw(_run, Target());
    _run.Clear();
    texture->ReleasePixels();
  }
  // Quads after the last release, such as plain coloured ones, are still waiting here.
  if (_run.Size() > 0) _rasterizer.Draw(_run, Target());
  _run.Clear();
}

std::size_t OffscreenBackend::DecodedBytes() const {
  std::size_t bytes = 0;
  for (const auto& [id, drawn] : _drawn) {
    const auto texture = drawn.texture.lock();
    if (texture && texture->HoldsPixels()) bytes += drawn.bytes;
  }
  return bytes;
}

void OffscreenBackend::EndFrame() { ReleaseOldest(_decodedBudget, 0); }

void OffscreenBackend::ReleaseOldest(std::size_t allowed, std::uint64_t keepSubmit) {
  std::erase_if(_drawn, [](const auto& entry) { return entry.second.texture.expired(); });
  std::size_t held = 0;
  _oldestFirst.clear();
  for (const auto& [id, drawn] : _drawn) {
    // Pictures of the spared submission count neither towards the total nor as candidates.
    if (drawn.lastSubmit == keepSubmit) continue;
    const auto texture = drawn.texture.lock();
    if (!texture || !texture->HoldsPixels()) continue;
    held += drawn.bytes;
    _oldestFirst.push_back(id);
  }
  if (held <= allowed) return;
  std::sort(_oldestFirst.begin(), _oldestFirst.end(),
            [this](std::uint64_t a, std::uint64_t b) { return _drawn.at(a).lastFrame < _drawn.at(b).lastFrame; });
  for (const std::uint64_t id : _oldestFirst) {
    if (held <= allowed) break;
    const auto it = _drawn.find(id);
    if (const auto texture = it->second.texture.lock()) texture->ReleasePixels();
    held -= it->second.bytes;
    // The loop walks the separate id list, so erasing from the map does not disturb it. If the
    // picture is drawn again, NoteDrawn makes a new record.
    _drawn.erase(it);
  }
}

}  // namespace Engine
