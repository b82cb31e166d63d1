// Assets shared between the world and the framework's asset loading: textures, materials,
// texts and templates, immutable once made and held as std::shared_ptr<const T>. The world
// resolves asset references by logical path through an AssetProvider. Asset objects may be
// made on any thread; providers are called on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneData.h"

namespace Engine {

enum class AssetType { Texture, Material, Text, Template };

std::string_view ToString(AssetType type);

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& Name() const { return _name; }
  virtual AssetType Type() const = 0;

 protected:
  explicit Asset(std::string name) : _name(std::move(name)) {}

 private:
  std::string _name;
};

// Makes a texture's pixels again on demand (from its encoded bytes, say), so a texture need not
// hold its decoded copy all the time. Decode may run on any thread and must be repeatable.
class PixelSource {
 public:
  virtual ~PixelSource() = default;
  // width * height * 4 RGBA8 bytes, or empty and error set.
  virtual std::vector<std::uint8_t> Decode(std::string& error) const = 0;
};

// A rectangle of texels, x to the right and y down from the top-left texel.
struct TexelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// Pixels that grow in place, one version after another, behind the textures of every version (a
// glyph page as glyphs are added). Texels are only ever written where nothing was drawn from, so
// a texture of an older version shows its own texels unchanged in newer pixels: Decode gives the
// newest. A renderer may keep one upload per source and bring it to a newer version by rewriting
// only what changed since the version it holds. Safe on any thread.
class GrowingPixelSource : public PixelSource {
 public:
  // The newest version; versions only grow.
  virtual std::uint64_t Version() const = 0;
  // Rectangles holding every texel written after version `since` into `rects` (emptied first;
  // none when nothing changed): consecutive writes whose rows overlap share one rectangle.
  virtual void ChangedSince(std::uint64_t since, std::vector<TexelRect>& rects) const = 0;
  // The newest RGBA8 pixels of `rect` (inside the texture), rows rect.width * 4 bytes apart,
  // into `out` (resized, its storage reused). Empty for a rectangle outside the pixels.
  virtual void Read(const TexelRect& rect, std::vector<std::uint8_t>& out) const = 0;
};

// Pixels are RGBA8, row by row from the top. Each texture gets a process-unique Id() so a
// renderer can cache its upload (the textures of one growing source may share one upload, kept
// at the newest version drawn). A texture made from a PixelSource decodes on the first Pixels()
// and may drop that copy again (ReleasePixels, after an upload); one made from pixels keeps them.
// A source that fails to decode is logged once and reads as transparent pixels of its size.
// Pixels() and ReleasePixels() are safe on any thread, but a reference from Pixels() is only
// valid until the next ReleasePixels().
class Texture final : public Asset {
 public:
  static constexpr AssetType StaticType = AssetType::Texture;
  // Throws std::invalid_argument when pixels is not width * height * 4 bytes or a side is < 0.
  Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels);
  // Throws std::invalid_argument when source is null or a side is < 0.
  Texture(std::string name, int width, int height, std::shared_ptr<const PixelSource> source);
  // A texture of version `version` of growing pixels; throws as the constructor above.
  Texture(std::string name, int width, int height, std::shared_ptr<const GrowingPixelSource> source,
          std::uint64_t version);
  AssetType Type() const override { return StaticType; }

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<std::uint8_t>& Pixels() const;
  std::uint64_t Id() const { return _id; }
  // The pixel at (x, y) from the top left; transparent black outside the texture.
  Color PixelAt(int x, int y) const;

  // Whether the pixels can be made again from a source (else they are held for good).
  bool Decodable() const { return _source != nullptr; }
  // The source the pixels are made from; null for a texture made from pixels.
  const std::shared_ptr<const PixelSource>& Source() const { return _source; }
  // The growing pixels this texture is a version of (the same object as Source()) and that
  // version; null and 0 for other textures.
  const GrowingPixelSource* Growing() const { return _growing; }
  std::uint64_t GrowingVersion() const { return _growingVersion; }
  // Whether the decoded pixels are held now.
  bool HoldsPixels() const;
  // Frees the decoded pixels when they can be made again from the source; a texture made from
  // pixels keeps them. Returns whether nothing decoded is held afterwards.
  bool ReleasePixels() const;

 private:
  int _width = 0;
  int _height = 0;
  std::shared_ptr<const PixelSource> _source;
  const GrowingPixelSource* _growing = nullptr;  // non-owning: _source holds it
  std::uint64_t _growingVersion = 0;
  mutable std::mutex _pixelsLock;
  mutable std::vector<std::uint8_t> _pixels;
  mutable bool _decoded = false;
  mutable bool _reportedDecodeError = false;
  std::uint64_t _id = 0;
};

enum class MaterialKind { Default, Grey };

class Material final : public Asset {
 public:
  static constexpr AssetType StaticType = AssetType::Material;
  Material(std::string name, MaterialKind kind, Color color = Color::White())
      : Asset(std::move(name)), _kind(kind), _color(color) {}
  AssetType Type() const override { return StaticType; }

  MaterialKind Kind() const { return _kind; }
  Color GetColor() const { return _color; }

 private:
  MaterialKind _kind;
  Color _color;
};

class TextAsset final : public Asset {
 public:
  static constexpr AssetType StaticType = AssetType::Text;
  TextAsset(std::string name, std::string text) : Asset(std::move(name)), _text(std::move(text)) {}
  AssetType Type() const override { return StaticType; }
  const std::string& Text() const { return _text; }

 private:
  std::string _text;
};

// A parsed template, ready for GameObject::Instantiate.
class TemplateAsset final : public Asset {
 public:
  static constexpr AssetType StaticType = AssetType::Template;
  TemplateAsset(std::string name, TemplateData data) : Asset(std::move(name)), _data(std::move(data)) {}
  AssetType Type() const override { return StaticType; }
  const TemplateData& Data() const { return _data; }

  // nullptr and error set when json is not a valid template.
  static std::shared_ptr<const TemplateAsset> Parse(std::string name, std::string_view json, std::string& error);

 private:
  TemplateData _data;
};

class AssetProvider {
 public:
  virtual ~AssetProvider() = default;
  // The asset at that logical path of that type, or nullptr when there is none (the provider
  // logs why if it knows more).
  virtual std::shared_ptr<const Asset> Load(std::string_view logicalPath, AssetType type) = 0;

  template <class T>
  std::shared_ptr<const T> LoadAs(std::string_view logicalPath) {
    return std::dynamic_pointer_cast<const T>(Load(logicalPath, T::StaticType));
  }
};

// Assets added by hand, for tests and tools.
class InMemoryAssetProvider final : public AssetProvider {
 public:
  void Add(std::string logicalPath, std::shared_ptr<const Asset> asset);
  std::shared_ptr<const Asset> Load(std::string_view logicalPath, AssetType type) override;

 private:
  std::map<std::string, std::shared_ptr<const Asset>, std::less<>> _assets;
};

}  // namespace Engine
