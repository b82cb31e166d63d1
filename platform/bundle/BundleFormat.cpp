/*
 * Maps asset kinds to printable names, from stored bytes and from engine asset types, and folds
 * names to ASCII lower case.
 */
#include "platform/bundle/BundleFormat.h"

namespace Engine {

std::string_view ToString(BundleAssetKind kind) {
  switch (kind) {
    case BundleAssetKind::Template: return "template";
    case BundleAssetKind::Texture: return "texture";
    case BundleAssetKind::Material: return "material";
    case BundleAssetKind::Text: return "text";
  }
  return "unknown";
}

std::optional<BundleAssetKind> BundleAssetKindFromByte(std::uint8_t value) {
  // The bounds are the lowest and highest enumerator, so they must move with the enum: byte 4
  // gives Text, while 0 and 5 give nothing.
  if (value < 1 || value > 4) return std::nullopt;
  return static_cast<BundleAssetKind>(value);
}

BundleAssetKind BundleKindOf(AssetType type) {
  switch (type) {
    case AssetType::Template: return BundleAssetKind::Template;
    case AssetType::Texture: return BundleAssetKind::Texture;
    case AssetType::Material: return BundleAssetKind::Material;
    case AssetType::Text: return BundleAssetKind::Text;
  }
  return BundleAssetKind::Text;
}

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  // Bytes outside A-Z stay as they are, so UTF-8 sequences survive and the length does not change.
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace Engine
