#include "platform/render/SdlQuadRenderer.h"

#include <string>

#include "platform/engine/Assets.h"
#include "platform/log/Log.h"

namespace Engine {

namespace {

Uint8 QuadByte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }

bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

SdlQuadRenderer::SdlQuadRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}

SDL_Texture* SdlQuadRenderer::Upload(const std::shared_ptr<const Texture>& texture) {
  const auto found = _cache.find(texture->Id());
  if (found != _cache.end()) return found->second.texture.get();
  if (texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
  Sdl::TexturePtr uploaded{SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             texture->Width(), texture->Height())};
  if (uploaded && SDL_UpdateTexture(uploaded.get(), nullptr, texture->Pixels().data(), texture->Width() * 4) != 0) {
    uploaded.reset();
  }
  if (!uploaded) {
    if (!_reportedUploadError) {
      Log::Error("render: cannot upload texture \"" + texture->Name() + "\": " + SDL_GetError());
      _reportedUploadError = true;
    }
    return nullptr;
  }
  SDL_SetTextureBlendMode(uploaded.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(uploaded.get(), SDL_ScaleModeLinear);
  // The renderer holds the pixels now; a texture that can decode them again drops its copy.
  texture->ReleasePixels();
  ++_uploadCount;
  SDL_Texture* raw = uploaded.get();
  _cache.emplace(texture->Id(), CachedTexture{texture, std::move(uploaded)});
  return raw;
}

void SdlQuadRenderer::Flush(SDL_Texture* texture, const std::optional<PixelRect>& clip, const PixelRect& picture) {
  if (_indices.empty()) return;
  const PixelRect whole{0, 0, picture.width, picture.height};
  const PixelRect area = clip ? PixelRect::Intersect(*clip, whole) : whole;
  if (!area.IsEmpty()) {
    // SDL clip rectangles are relative to the viewport, which is the picture.
    const SDL_Rect sdlClip{area.x, area.y, area.width, area.height};
    SDL_RenderSetClipRect(_renderer, &sdlClip);
    if (SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size())) != 0 &&
        !_reportedDrawError) {
      Log::Error(std::string("render: drawing failed: ") + SDL_GetError());
      _reportedDrawError = true;
    }
  }
  _vertices.clear();
  _indices.clear();
}

void SdlQuadRenderer::Draw(const DrawList& list, const PixelRect& picture) {
  const SDL_Rect viewport{picture.x, picture.y, picture.width, picture.height};
  SDL_RenderSetViewport(_renderer, &viewport);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

  SDL_Texture* batchTexture = nullptr;
  const std::optional<PixelRect>* batchClip = nullptr;
  for (const DrawQuad& quad : list.Quads()) {
    SDL_Texture* texture = nullptr;
    if (quad.texture) {
      texture = Upload(quad.texture);
      if (!texture) continue;
    }
    if (quad.color.a <= 0.f) continue;
    if (batchClip && (texture != batchTexture || !SameClip(*batchClip, quad.clip))) {
      Flush(batchTexture, *batchClip, picture);
    }
    batchTexture = texture;
    batchClip = &quad.clip;

    const SDL_Color color{QuadByte(quad.color.r), QuadByte(quad.color.g), QuadByte(quad.color.b), QuadByte(quad.color.a)};
    const int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < 4; ++i) {
      _vertices.push_back(SDL_Vertex{SDL_FPoint{quad.corners[i].x, quad.corners[i].y}, color,
                                     SDL_FPoint{quad.uvs[i].x, quad.uvs[i].y}});
    }
    for (const int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
  }
  if (batchClip) Flush(batchTexture, *batchClip, picture);
  SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlQuadRenderer::ReleaseUnused() {
  std::erase_if(_cache, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace Engine
